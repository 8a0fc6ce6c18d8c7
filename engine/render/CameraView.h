#pragma once

#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace kiln {

class Camera;

// One camera's matrices and frustum for one draw.
struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
    glm::vec3 right{1, 0, 0};
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float fieldOfView = 60;
    float aspect = 1;
    bool orthographic = false;
    float orthographicSize = 5;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Inward planes (a, b, c, d with a x + b y + c z + d >= 0 inside): left, right, bottom, top, near, far.
    std::array<glm::vec4, 6> planes{};

    static CameraView From(const Camera& camera);
    static CameraView FromMatrices(const glm::mat4& view, const glm::mat4& projection);
    // False when the box lies wholly outside one plane.
    bool Visible(const Bounds& worldBounds) const;
    // Distance along the forward axis.
    float Depth(glm::vec3 world) const;
};

}  // namespace kiln
