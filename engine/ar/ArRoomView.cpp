/*
 * Draws the session's room into a feed and hands the texture to the engine camera on the same
 * object as its background. OnEnable looks the session up, LateUpdate does the drawing, and
 * OnDisable drops the feed. Without a session or an active camera, LateUpdate leaves the camera's
 * settings untouched.
 */
#include "engine/ar/ArRoomView.h"

#include "engine/ar/ArCameraFeed.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/CameraPose.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kiln {

ArRoomView::ArRoomView() = default;

ArRoomView::~ArRoomView() = default;

void ArRoomView::OnEnable() {
    session_ = engine().FindService<ArSession>();
    // The flag stays set across disabling, so switching the view on again does not repeat the
    // warning.
    if (session_ == nullptr && !warned_) {
        log().Warning("ArRoomView on \"{}\": no ArSession is installed; the camera keeps its own background",
                      gameObject().name());
        warned_ = true;
    }
}

void ArRoomView::OnDisable() {
    // The picture is a texture of its own; a view switched off need not hold it.
    feed_.reset();
}

void ArRoomView::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (session_ == nullptr || camera == nullptr || !camera->isActiveAndEnabled()) {
        return;
    }
    // Made on the first frame that draws, and again after OnDisable has freed it.
    if (!feed_) {
        feed_ = std::make_unique<ArCameraFeed>(engine(), session_->room());
    }
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = camera->fieldOfView();
    // A height of 0 gives aspect 1 instead of a division by zero.
    pose.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    pose.nearPlane = camera->nearClipPlane();
    pose.farPlane = camera->farClipPlane();
    feed_->Render(pose, width, height);
    camera->SetClearFlags(CameraClearFlags::Background);
    camera->SetBackgroundTexture(Ref<Texture>(feed_->texture()));
}

}  // namespace kiln
