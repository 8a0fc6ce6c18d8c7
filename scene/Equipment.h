#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// One piece of equipment; its kind is a set of flags. For now the kinds the phone reads; it grows here.
class Equipment : public kiln::Component {
public:
    bool clipboard = false;
    bool emf = false;
    bool motion = false;
    bool candle = false;
    bool lighter = false;
    bool compass = false;
    bool dowsing = false;
    bool bell = false;
    bool uv = false;
    bool liveCamera = false;
};

}  // namespace wispdeck
