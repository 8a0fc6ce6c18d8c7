#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace kiln::detail {

struct BuiltShape;

struct ShapeHit {
    float distance = 0;
    glm::vec3 normal{0, 0, 0};  // in the shape's frame
};

// The first entry of a ray into a convex shape (box, sphere, capsule, solid hull), computed exactly in the
// shape's frame; `direction` is a unit vector. A ray that starts inside or on the shape gets no hit.
std::optional<ShapeHit> RaycastConvex(const BuiltShape& shape, glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance);

}  // namespace kiln::detail
