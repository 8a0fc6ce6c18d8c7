#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// The player's map cell. For now only what the hub links; the location grows here.
class Location : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    std::string token = "NONE";
};

}  // namespace wispdeck
