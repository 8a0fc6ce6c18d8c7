/*
 * Converts, grows, tests and transforms axis-aligned boxes stored as centre and half size.
 */
#include "engine/render/Bounds.h"

#include <cmath>
#include <glm/common.hpp>

namespace kiln {

void Bounds::SetMinMax(glm::vec3 min, glm::vec3 max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

void Bounds::Encapsulate(glm::vec3 point) {
    // The current box is always kept, so growing a default Bounds also includes the origin.
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    Bounds result;
    result.center = glm::vec3(matrix * glm::vec4(center, 1));
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values add up each axis's reach: extents (1, 1, 0) turned 45 degrees about z
        // give about 1.41 in x and y.
        result.extents[axis] = std::abs(matrix[0][axis]) * extents.x + std::abs(matrix[1][axis]) * extents.y +
                               std::abs(matrix[2][axis]) * extents.z;
    }
    return result;
}

}  // namespace kiln
