#pragma once

#include "engine/physics/Collider.h"

namespace kiln {

// A sphere around `center`; the largest axis of the object's scale sets how far the radius grows.
class SphereCollider final : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderGeometry geometry() const override;

private:
    glm::vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace kiln
