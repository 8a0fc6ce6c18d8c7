#pragma once

namespace kiln {

// How a collider's surface grips and bounces. Two touching colliders use the average of each value.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace kiln
