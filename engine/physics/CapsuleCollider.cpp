/*
 * Keeps a capsule's shape and copies it into a ColliderGeometry on request. Setters store the
 * value before calling GeometryChanged. Only SetDirection checks its argument, and a refused axis
 * leaves the old one in place.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kiln {

void CapsuleCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        // The message names the game object, so a collider that is not attached ignores a bad axis
        // without logging.
        if (attached()) {
            log().Error("CapsuleCollider on \"{}\": axis {} is none of 0, 1, 2", gameObject().name(), axis);
        }
        return;
    }
    direction_ = axis;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Capsule;
    geometry.center = center_;
    geometry.radius = radius_;
    geometry.height = height_;
    geometry.direction = direction_;
    return geometry;
}

}  // namespace kiln
