#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Transform;
}

namespace wispdeck {

class Controller;

// A one-shot probe the hub drops around the player to seed the graph where the floor is flat. For now it
// decides nothing: it only removes itself once made, as the real one does after deciding.
class WaypointGuesser : public kiln::Component {
public:
    kiln::Ref<kiln::Transform> topCheck;
    kiln::Ref<kiln::Transform> bottomCheck;
    kiln::Ref<kiln::Transform> leftCheck;
    kiln::Ref<kiln::Transform> rightCheck;
    kiln::Ref<Controller> controlScript;
    bool valid = false;

    void Start() override;
};

}  // namespace wispdeck
