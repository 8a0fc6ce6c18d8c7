/*
 * Keeps a box's center and size and copies them into a ColliderGeometry on request. Setters store
 * first, then call GeometryChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace kiln {

void BoxCollider::SetCenter(glm::vec3 center) {
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Box;
    geometry.center = center_;
    geometry.size = size_;
    return geometry;
}

}  // namespace kiln
