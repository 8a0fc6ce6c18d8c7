#pragma once

#include "engine/physics/Collider.h"

namespace kiln::detail {

// Stands in for a collider that was destroyed while it touched another: the exit callback at the next step
// needs a collider to name. It sits on an inactive object with the departed one's name, tag, layer and last
// pose, never enters the world and goes at the end of that frame.
class DepartedCollider final : public Collider {
public:
    ColliderGeometry geometry() const override;
};

}  // namespace kiln::detail
