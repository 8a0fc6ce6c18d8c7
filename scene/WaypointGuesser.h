#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// A one-shot probe for a flat spot where a waypoint may grow. For now it only goes again once made.
class WaypointGuesser : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;

    void Start() override;
};

}  // namespace wispdeck
