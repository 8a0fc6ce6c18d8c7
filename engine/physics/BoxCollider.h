#pragma once

#include "engine/physics/Collider.h"

namespace kiln {

// A box of `size` around `center`, in the object's local frame; the object's scale stretches it.
class BoxCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

    ColliderGeometry geometry() const override;

private:
    glm::vec3 center_{0, 0, 0};
    glm::vec3 size_{1, 1, 1};
};

}  // namespace kiln
