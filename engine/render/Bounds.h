#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace kiln {

// An axis-aligned box by centre and half size.
struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    void SetMinMax(glm::vec3 min, glm::vec3 max);
    void Encapsulate(glm::vec3 point);
    bool Contains(glm::vec3 point) const;
    // The box around this one after the affine transform.
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace kiln
