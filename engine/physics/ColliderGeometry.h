#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln {

// What a collider's shape is, in its object's local frame, before the object's scale. The physics world
// builds its own shape from this; the mesh arrays belong to the collider and are read, never kept.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

    Kind kind = Kind::Box;
    glm::vec3 center{0, 0, 0};
    glm::vec3 size{1, 1, 1};                                // box
    float radius = 0.5f;                                    // sphere, capsule
    float height = 2.0f;                                    // capsule, end to end
    int direction = 1;                                      // capsule axis: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* vertices = nullptr;       // meshes
    const std::vector<std::uint32_t>* triangles = nullptr;  // meshes: three indices a triangle
};

}  // namespace kiln
