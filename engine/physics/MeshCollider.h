#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace kiln {

// A collider made of triangles, three indices into `vertices` each. Non-convex it is a static triangle
// surface (only its front faces stop rays); convex it is the convex hull of the vertices and may move with
// a dynamic body. SetMesh replaces the shape while running, as the AR session's meshing grows its meshes.
class MeshCollider final : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // An empty mesh takes the collider out of contacts and queries until a mesh arrives.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    ColliderGeometry geometry() const override;

private:
    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace kiln
