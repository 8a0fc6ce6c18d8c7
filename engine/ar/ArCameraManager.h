#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/ar/ArLightEstimate.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace kiln {

class ArSession;

// What one camera frame brings.
struct ArCameraFrameEventArgs {
    ArLightEstimate lightEstimation;
    std::int64_t timestampNs = 0;  // on the device's monotonic clock
    glm::mat4 projectionMatrix{1};
    Ref<RenderTexture> image;  // the camera image (also the AR camera's background)
};

// The AR camera: put it beside the Camera that draws the virtual scene over the camera image. While
// enabled that Camera clears to the camera image and takes the phone camera's field of view, and every
// camera frame (30 a second of device time) raises frameReceived with the light estimate asked for.
class ArCameraManager : public Component {
public:
    Event<const ArCameraFrameEventArgs&> frameReceived;

    ArLightEstimation requestedLightEstimation() const { return requested_; }
    void SetRequestedLightEstimation(ArLightEstimation parts) { requested_ = parts; }
    // The session this manager is registered with (null while disabled or without one).
    ArSession* session() const { return session_; }

    void OnEnable() override;
    void OnDisable() override;

    // For the session: one camera frame.
    void Deliver(const ArCameraFrameEventArgs& frame);

private:
    void ShowImage(const Ref<RenderTexture>& image);

    ArSession* session_ = nullptr;
    ArLightEstimation requested_ = ArLightEstimation::All;
    bool warnedNoCamera_ = false;
};

}  // namespace kiln
