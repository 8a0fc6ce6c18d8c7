#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace kiln {

class Renderer;

// SolidColor clears to the background colour; Background draws the background texture over the whole
// viewport (the AR camera feed), or the colour while there is none; Depth keeps the colour and clears depth.
enum class CameraClearFlags { SolidColor, Background, Depth, Nothing };

// Looks along its object's forward axis (+z), y up. Draws every enabled renderer on a layer of its culling
// mask into its target texture, at the texture's size, or onto the screen. Screen coordinates count pixels
// from the bottom-left corner of the target; viewport coordinates run 0 to 1 across it.
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in metres, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    Ref<Texture> backgroundTexture() const { return backgroundTexture_; }
    void SetBackgroundTexture(Ref<Texture> texture) { backgroundTexture_ = std::move(texture); }
    // Cameras draw in rising depth order, ties in creation order.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Ref<RenderTexture> targetTexture() const { return target_; }
    void SetTargetTexture(Ref<RenderTexture> target) { target_ = std::move(target); }
    // The part of the target drawn into, in viewport coordinates.
    Rect rect() const { return rect_; }
    void SetRect(Rect rect) { rect_ = rect; }
    bool allowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool allow) { allowHDR_ = allow; }

    // In the target's pixels: the texture's, or the screen's (the render scale does not change them).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space to clip space: x and y to -w..w, depth to 0..w from the near to the far plane.
    glm::mat4 projectionMatrix() const;

    // x, y in screen pixels; z the distance along the camera's forward axis.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // From the near plane through the point, along a unit direction.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    // Draws this camera now, into its target (or the screen), whether or not it is enabled.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 targetSize() const;
    Renderer* renderer() const;

    mutable Renderer* renderer_ = nullptr;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19f, 0.3f, 0.47f, 0};
    Ref<Texture> backgroundTexture_;
    float depth_ = 0;
    Ref<RenderTexture> target_;
    Rect rect_{0, 0, 1, 1};
    bool allowHDR_ = true;
};

}  // namespace kiln
