/*
 * Builds the camera's view and projection matrices and maps world points into the image, where the
 * visibility test is then a plain range check.
 */
#include "engine/ar/CameraPose.h"

#include <cmath>
#include <glm/mat3x3.hpp>

#include "engine/math/MathUtil.h"

namespace kiln {

glm::mat4 CameraPose::view() const {
    // The inverse of a rotation matrix is its transpose, which holds only while `rotation` is a
    // unit quaternion.
    const glm::mat3 rotationT = glm::transpose(glm::mat3_cast(rotation));
    glm::mat4 v(rotationT);
    v[3] = glm::vec4(-(rotationT * position), 1);
    return v;
}

glm::mat4 CameraPose::projection() const {
    const float span = farPlane - nearPlane > 1e-6f ? farPlane - nearPlane : 1e-6f;
    const float f = 1 / std::tan(fieldOfView * kDeg2Rad * 0.5f);
    glm::mat4 p(0);
    p[0][0] = f / aspect;
    p[1][1] = f;
    // With w = z, depth after the divide is 0 at the near plane and 1 at the far plane.
    p[2][2] = farPlane / span;
    p[3][2] = -nearPlane * farPlane / span;
    p[2][3] = 1;
    return p;
}

glm::vec3 CameraPose::ToViewport(glm::vec3 world) const {
    const glm::vec3 local = glm::inverse(rotation) * (world - position);
    // Dividing by such a z would blow up or mirror the point, so x and y are just the centre;
    // callers must check z, as Sees does.
    if (local.z <= 1e-6f) {
        return {0.5f, 0.5f, local.z};
    }
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {local.x / (local.z * tanHalf * aspect) * 0.5f + 0.5f, local.y / (local.z * tanHalf) * 0.5f + 0.5f,
            local.z};
}

bool CameraPose::Sees(glm::vec3 world, float margin) const {
    const glm::vec3 v = ToViewport(world);
    return v.z >= nearPlane && v.z <= farPlane && v.x >= -margin && v.x <= 1 + margin && v.y >= -margin &&
           v.y <= 1 + margin;
}

}  // namespace kiln
