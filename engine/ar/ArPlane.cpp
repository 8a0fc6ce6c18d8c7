/*
 * Reads a plane's pose from its object's transform and computes its area from the boundary.
 */
#include "engine/ar/ArPlane.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace kiln {

glm::vec3 ArPlane::center() const {
    return transform().position();
}

glm::vec3 ArPlane::normal() const {
    return transform().up();
}

float ArPlane::area() const {
    // Shoelace sum: a 2 by 1 rectangle gives 4, so area 2.
    float twice = 0;
    for (std::size_t i = 0; i < boundary_.size(); ++i) {
        const glm::vec2 a = boundary_[i];
        const glm::vec2 b = boundary_[(i + 1) % boundary_.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace kiln
