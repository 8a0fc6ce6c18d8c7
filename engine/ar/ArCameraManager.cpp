/*
 * Connects the AR camera to the session and puts the session's image behind the virtual scene.
 * Enabling registers and shows the current image at once; each delivered frame then refreshes the
 * Camera before the listeners hear of it. Disabling unregisters but leaves the Camera as it was
 * last set.
 */
#include "engine/ar/ArCameraManager.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace kiln {

void ArCameraManager::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArCameraManager on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
    ShowImage(session_->cameraImage());
}

void ArCameraManager::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
}

void ArCameraManager::ShowImage(const Ref<RenderTexture>& image) {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) {
        // ShowImage runs for every frame, so the flag keeps the warning to one per manager.
        if (!warnedNoCamera_) {
            log().Warning("ArCameraManager on \"{}\": no Camera beside it shows the camera image",
                          gameObject().name());
            warnedNoCamera_ = true;
        }
        return;
    }
    camera->SetClearFlags(CameraClearFlags::Background);
    if (camera->backgroundTexture().get() != image.get()) {
        camera->SetBackgroundTexture(Ref<Texture>(image));
    }
    // Checked on every frame, so a field of view changed elsewhere is put back.
    if (session_ != nullptr && camera->fieldOfView() != session_->fieldOfView()) {
        camera->SetFieldOfView(session_->fieldOfView());
    }
}

void ArCameraManager::Deliver(const ArCameraFrameEventArgs& frame) {
    ShowImage(frame.image);
    frameReceived.Invoke(*this, frame);
}

}  // namespace kiln
