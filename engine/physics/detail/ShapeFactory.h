#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/detail/MeshTree.h"
#include "engine/physics/detail/Pose.h"

namespace kiln {
class Log;
}

namespace kiln::detail {

// A collider's shape as the simulation and the ray queries use it, already sized by the object's scale.
struct BuiltShape {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    Pose offset;  // the shape's frame in the collider object's (unscaled) frame

    // Exact ray data, in the shape's frame.
    glm::vec3 halfExtents{0, 0, 0};  // box
    float radius = 0;                // sphere, capsule
    float halfLength = 0;            // capsule: half the distance between the two end centres
    int axis = 1;                    // capsule
    std::vector<glm::vec4> planes;   // convex hull: inside where dot(xyz, p) <= w; empty when flat

    // Triangle-mesh storage, kept for as long as the shape reads it.
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::vector<int> triangleIds;  // the caller's index of each stored triangle
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<MeshTree> tree;

    // Declared last so that it goes before the storage it reads.
    std::unique_ptr<btCollisionShape> shape;

    bool triangleMesh() const { return kind == ColliderGeometry::Kind::TriangleMesh; }
};

class ShapeFactory {
public:
    // Null when the geometry gives nothing to collide with (an empty mesh, or values that are not finite,
    // which also log an error). Dropped triangles log a warning under the owner's name.
    static std::unique_ptr<BuiltShape> Build(const ColliderGeometry& geometry, glm::vec3 scale, Log& log,
                                             std::string_view owner);

private:
    static std::unique_ptr<BuiltShape> Box(const ColliderGeometry& geometry, glm::vec3 scale);
    static std::unique_ptr<BuiltShape> Sphere(const ColliderGeometry& geometry, glm::vec3 scale);
    static std::unique_ptr<BuiltShape> Capsule(const ColliderGeometry& geometry, glm::vec3 scale);
    static std::unique_ptr<BuiltShape> Hull(const ColliderGeometry& geometry, glm::vec3 scale, Log& log,
                                            std::string_view owner);
    static std::unique_ptr<BuiltShape> TriangleMesh(const ColliderGeometry& geometry, glm::vec3 scale,
                                                    Log& log, std::string_view owner);
};

}  // namespace kiln::detail
