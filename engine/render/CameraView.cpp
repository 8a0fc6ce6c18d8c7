/*
 * Takes a snapshot of a camera that a draw can cull and measure depth with. From reads the
 * camera's settings and leaves the matrix work to FromMatrices, whose position, axes and planes
 * Visible and Depth then use. Nothing refreshes a view, so a camera that moves needs a new one.
 */
#include "engine/render/CameraView.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kiln {

CameraView CameraView::FromMatrices(const glm::mat4& view, const glm::mat4& projection) {
    CameraView v;
    v.view = view;
    v.projection = projection;
    v.viewProjection = projection * view;
    const glm::mat4 toWorld = glm::inverse(view);
    v.position = glm::vec3(toWorld[3]);
    v.right = glm::normalize(glm::vec3(toWorld[0]));
    v.up = glm::normalize(glm::vec3(toWorld[1]));
    v.forward = glm::normalize(glm::vec3(toWorld[2]));
    const glm::mat4& m = v.viewProjection;
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // Clip space keeps x and y within -w..w, so w + x >= 0 becomes row 3 plus row 0. Depth runs
    // 0..w, so row 2 alone is the near plane. The planes are not normalised: only the sign of a
    // result counts.
    v.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(2), row(3) - row(2)};
    return v;
}

CameraView CameraView::From(const Camera& camera) {
    CameraView v = FromMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix());
    v.nearPlane = camera.nearClipPlane();
    v.farPlane = camera.farClipPlane();
    v.fieldOfView = camera.fieldOfView();
    v.aspect = camera.aspect();
    v.orthographic = camera.orthographic();
    v.orthographicSize = camera.orthographicSize();
    v.cullingMask = camera.cullingMask();
    return v;
}

bool CameraView::Visible(const Bounds& b) const {
    for (const glm::vec4& plane : planes) {
        const glm::vec3 n(plane);
        // The box's half-size along n, in the plane's own scale. With n = (2, 0, 0), w = 2, centre
        // x -2 and extent 0.5 the sum is -4 + 2 + 1 = -1: outside.
        const float reach =
            std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + plane.w + reach < 0) {
            return false;
        }
    }
    return true;
}

float CameraView::Depth(glm::vec3 world) const {
    return glm::dot(world - position, forward);
}

}  // namespace kiln
