#pragma once

#include <glm/vec3.hpp>

namespace kiln {

class Collider;
class GameObject;
class Rigidbody;

// One hit of a ray query. The pointers name live components and objects; keep a Ref, not the pointer,
// past the current frame.
struct RaycastHit {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};  // unit, out of the surface that was hit
    float distance = 0;         // from the ray's origin, in metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's attached body, or null
    GameObject* gameObject = nullptr;  // the collider's own object
    int triangleIndex = -1;            // the triangle of a triangle-mesh collider, else -1
};

}  // namespace kiln
