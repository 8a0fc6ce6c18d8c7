#pragma once

#include <glm/vec3.hpp>

namespace kiln {
class Rigidbody;
}

namespace kiln::detail {

// The volume-weighted centre of the body's enabled solid colliders (those that move with it), in the body's
// frame; (0, 0, 0) when it has none. Meshes count by the box around their vertices.
glm::vec3 AutomaticCenterOfMass(const Rigidbody& body);

}  // namespace kiln::detail
