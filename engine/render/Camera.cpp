/*
 * Maps between world, viewport and screen space for one camera and registers it with the Renderer
 * while it is enabled. The conversions build on pixelRect, which also supplies the aspect ratio,
 * and on matrices computed afresh from the transform at each call. View space looks along +z, and
 * the z of a viewport or screen point is the distance along that axis, not a depth buffer value.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Renderer.h"

namespace kiln {

void Camera::SetFieldOfView(float degrees) {
    // Keeps the tangent of the half angle above zero and finite, since the projection divides by
    // it.
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}
void Camera::SetNearClipPlane(float distance) {
    near_ = std::max(distance, 1e-4f);
}
void Camera::SetFarClipPlane(float distance) {
    far_ = std::max(distance, 2e-4f);
}

Renderer* Camera::renderer() const {
    // The service is looked up on first need and then cached; while none is found, each call tries
    // again.
    if (renderer_ == nullptr && attached()) {
        renderer_ = engine().FindService<Renderer>();
    }
    return renderer_;
}

glm::vec2 Camera::targetSize() const {
    if (RenderTexture* target = target_.get()) {
        return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    }
    const Screen& screen = engine().screen();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Rect Camera::pixelRect() const {
    const glm::vec2 size = targetSize();
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    // Both edges are rounded, rather than the width, so neighbouring views meet without a gap. On
    // 101 pixels, two halves become 0 to 51 and 51 to 101.
    const float px0 = std::round(x0 * size.x);
    const float py0 = std::round(y0 * size.y);
    // At least one pixel remains, so aspect and the screen conversions never divide by zero.
    return {px0, py0, std::max(1.0f, std::round(x1 * size.x) - px0),
            std::max(1.0f, std::round(y1 * size.y) - py0)};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width / r.height;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    return glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The inverse of a rotation is its transpose, which saves a general matrix inverse. The
    // transform's scale plays no part.
    const glm::mat3 rotationT = glm::transpose(glm::mat3_cast(transform().rotation()));
    glm::mat4 view(rotationT);
    view[3] = glm::vec4(-(rotationT * transform().position()), 1);
    return view;
}

glm::mat4 Camera::projectionMatrix() const {
    const float span = far_ - near_ > 1e-6f ? far_ - near_ : 1e-6f;
    glm::mat4 p(0);
    if (orthographic_) {
        const float h = orthographicSize_ > 1e-6f ? orthographicSize_ : 1e-6f;
        p[0][0] = 1 / (h * aspect());
        p[1][1] = 1 / h;
        p[2][2] = 1 / span;
        p[3][2] = -near_ / span;
        p[3][3] = 1;
        return p;
    }
    const float f = 1 / std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    p[0][0] = f / aspect();
    p[1][1] = f;
    // Depth runs from 0 at the near plane to 1 at the far plane. With near 1 and far 3 the terms
    // are 1.5 and -1.5, so z = 1 gives 0 and z = 3 gives 3 / 3 = 1.
    p[2][2] = far_ / span;
    p[3][2] = -near_ * far_ / span;
    // Puts the view distance into w, which makes the later division shrink distant things.
    p[2][3] = 1;
    return p;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w;
    // A point level with the camera has w near 0; a tiny value of the same sign keeps the division
    // finite.
    if (std::abs(w) < 1e-12f) {
        w = w < 0 ? -1e-12f : 1e-12f;
    }
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float nx = viewport.x * 2 - 1;
    const float ny = viewport.y * 2 - 1;
    glm::vec3 view;
    if (orthographic_) {
        view = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, viewport.z};
    } else {
        const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
        // The visible width and height grow with distance, so the offsets are scaled by z.
        view = {nx * tanHalf * aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Rect r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    // The ray starts on the near plane, not at the camera's position.
    const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) {
        return {origin, transform().forward()};
    }
    // In perspective, a second point at twice the near distance lies on the same line of sight and
    // gives the direction.
    const glm::vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, near_ * 2});
    return {origin, glm::normalize(far - origin)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Rect r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height});
}

void Camera::Render() {
    if (Renderer* r = renderer()) {
        r->RenderCamera(*this);
    } else {
        log().Error("Camera '{}': Render without an installed Renderer", gameObject().name());
    }
}

void Camera::OnEnable() {
    if (Renderer* r = renderer()) {
        r->Register(*this);
    }
}

void Camera::OnDisable() {
    if (Renderer* r = renderer()) {
        r->Unregister(*this);
    }
}

}  // namespace kiln
