#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace kiln {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Procedural meshes with normals and uvs, centred on the origin, every face's front outwards. The plane
// lies in x-z facing +y; the quad lies in x-y facing -z (towards a camera that looks along +z).
class MeshBuilder {
public:
    static void Box(Mesh& mesh, glm::vec3 size = {1, 1, 1});
    static void Sphere(Mesh& mesh, float radius = 0.5f, int segments = 24, int rings = 16);
    // Height is end to end, caps included, along y.
    static void Capsule(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 24,
                        int capRings = 8);
    static void Cylinder(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 24);
    static void Plane(Mesh& mesh, glm::vec2 size = {10, 10}, int subdivisions = 10);
    static void Quad(Mesh& mesh, glm::vec2 size = {1, 1});

    // A new mesh asset of the shape's default size, named after it.
    static Ref<Mesh> Create(Engine& engine, PrimitiveType type);
};

}  // namespace kiln
