/*
 * Holds a sphere's centre and radius in the object's local frame, unscaled, and calls
 * GeometryChanged after each write so that the shape is rebuilt.
 */
#include "engine/physics/SphereCollider.h"

namespace kiln {

void SphereCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Sphere;
    geometry.center = center_;
    geometry.radius = radius_;
    return geometry;
}

}  // namespace kiln
