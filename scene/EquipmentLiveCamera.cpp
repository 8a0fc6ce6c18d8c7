#include "scene/Equipment.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"

// The live camera: its two render targets, made once, and the feed it sends the desk's monitor while it
// stands on a tripod.

namespace wispdeck {

namespace {

// Enough depth precision for a room seen from across it.
constexpr int kTargetDepthBits = 32;

// Null, with a warning, for a camera without pixels: it then never feeds.
kiln::Ref<kiln::RenderTexture> TargetFor(kiln::Engine& engine, const kiln::Camera& camera) {
    if (camera.pixelWidth() <= 0 || camera.pixelHeight() <= 0) {
        engine.log().Warning("Equipment: the camera {} has no pixels to feed from",
                             camera.gameObject().name());
        return nullptr;
    }
    return engine.CreateAsset<kiln::RenderTexture>(engine, camera.pixelWidth(), camera.pixelHeight(),
                                                   kTargetDepthBits);
}

void FitTo(const kiln::Ref<kiln::ui::AspectRatioFitter>& fitter, const kiln::Camera& camera) {
    kiln::ui::AspectRatioFitter* live = fitter.get();
    if (live == nullptr || camera.pixelHeight() <= 0) {
        return;
    }
    live->SetAspectRatio(static_cast<float>(camera.pixelWidth()) / static_cast<float>(camera.pixelHeight()));
}

void Switch(const kiln::Ref<kiln::ui::RawImage>& picture, bool on) {
    if (kiln::ui::RawImage* live = picture.get()) {
        live->gameObject().SetActive(on);
    }
}

}  // namespace

void Equipment::PrepareLiveCamera() {
    if (!liveCamera) {
        return;
    }
    kiln::Engine& owner = engine();
    // Made once per item: a second preparation replaces the targets rather than leaking them.
    for (kiln::Ref<kiln::RenderTexture>* target : {&renderTexture, &detectionTexture}) {
        if (kiln::RenderTexture* texture = target->get()) {
            owner.Destroy(*texture);
        }
        *target = nullptr;
    }
    if (kiln::Camera* view = myCam.get()) {
        // Sized before any target is set: until then the camera reports the screen's pixels.
        FitTo(imageFitter, *view);
        FitTo(renderFitter, *view);
        renderTexture = TargetFor(owner, *view);
    }
    if (kiln::Camera* detection = myDetectionCam.get()) {
        FitTo(detectionFitter, *detection);
        detectionTexture = TargetFor(owner, *detection);
    }
}

void Equipment::UpdateLiveCameraFeeds() {
    if (!liveCamera) {
        return;
    }
    const bool mounted = static_cast<bool>(myTripod);
    const std::pair<kiln::Camera*, kiln::Ref<kiln::RenderTexture>*> feeds[] = {
        {myCam.get(), &renderTexture}, {myDetectionCam.get(), &detectionTexture}};
    for (const auto& [camera, target] : feeds) {
        if (camera == nullptr) {
            continue;
        }
        // A camera that is on draws into its target at every render stage; its own object rests with it.
        // Without a target of its own it would draw over the player's screen, so it stays off.
        const bool feeding = mounted && static_cast<bool>(*target);
        if (feeding && camera->targetTexture() != *target) {
            camera->SetTargetTexture(*target);
        }
        camera->SetEnabled(feeding);
        if (&camera->gameObject() != &gameObject()) {
            camera->gameObject().SetActive(feeding);
        }
    }
    Switch(cameraImage, mounted);
    Switch(renderImage, mounted);
    Switch(detectionImage, mounted);
    if (!mounted) {
        return;
    }
    if (kiln::ui::RawImage* picture = renderImage.get()) {
        picture->SetTexture(renderTexture);
    }
    if (kiln::ui::RawImage* picture = detectionImage.get()) {
        picture->SetTexture(detectionTexture);
    }
}

}  // namespace wispdeck
