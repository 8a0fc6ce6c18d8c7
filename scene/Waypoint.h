#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// A node of the room graph the ghost walks. For now what the hub's growth step sets; the node grows here.
class Waypoint : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    bool isMaster = false;
    glm::vec3 floor{0};

    // Finds the floor under the node; until the node's own rule lands, the floor is where it stands.
    void SetFloor();
};

}  // namespace wispdeck
