#pragma once

#include "engine/physics/Collider.h"

namespace kiln {

// A capsule around `center` along one local axis; `height` runs from end to end, so a height below twice
// the radius leaves a sphere.
class CapsuleCollider final : public Collider {
public:
    enum Axis { kX = 0, kY = 1, kZ = 2 };

    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0, 1 or 2 for x, y or z; anything else logs an error and keeps the axis.
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;

private:
    glm::vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kY;
};

}  // namespace kiln
