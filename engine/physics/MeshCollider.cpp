/*
 * Stores a triangle mesh and describes it to the physics world; geometry() hands out pointers to
 * the member arrays rather than copies, and SetMesh replaces both arrays before GeometryChanged
 * reports the new shape.
 */
#include "engine/physics/MeshCollider.h"

#include <utility>

namespace kiln {

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) {
        return;
    }
    convex_ = convex;
    GeometryChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    GeometryChanged();
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry geometry;
    geometry.kind = convex_ ? ColliderGeometry::Kind::ConvexMesh : ColliderGeometry::Kind::TriangleMesh;
    geometry.vertices = &vertices_;
    geometry.triangles = &triangles_;
    return geometry;
}

}  // namespace kiln
