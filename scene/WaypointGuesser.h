#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Transform;
}

namespace wispdeck {

class Controller;

// A one-shot probe the hub drops around the player to seed the graph where the floor is flat: where no
// node is near and the floor under its four probes is even, it makes a node a metre above the spot. It
// removes itself either way.
class WaypointGuesser : public kiln::Component {
public:
    kiln::Ref<kiln::Transform> topCheck;
    kiln::Ref<kiln::Transform> bottomCheck;
    kiln::Ref<kiln::Transform> leftCheck;
    kiln::Ref<kiln::Transform> rightCheck;
    kiln::Ref<Controller> controlScript;
    bool valid = false;

    // The most the probes' floor distances may spread, excluded.
    static constexpr float kMaxSpread = 0.5f;
    static constexpr float kNodeHeight = 1;

    // Runs at Start, since the hub sets controlScript after making the guesser.
    void Start() override;
    // valid := every probe finds something below it, and their distances spread by less than kMaxSpread.
    void ValidPlacement();
};

}  // namespace wispdeck
