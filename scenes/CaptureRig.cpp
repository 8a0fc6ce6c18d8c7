/*
 * Assembles the evidence capture: one object with the EvidenceCapture component, a second camera
 * for detection and a flash overlay on the phone's canvas. It then looks up controls by name on
 * the finished camera and video screens and binds their presses to the capture. The AR camera and
 * both screens must therefore exist before BuildCaptureRig runs, and RegisterAssets must have run
 * for the flash material to be found.
 */
#include "scenes/CaptureRig.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "evidence/EvidenceCapture.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scenes/CaptureMasks.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/KeyColors.h"
#include "scenes/PhoneArt.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr kiln::Color kRecordColor{1, 0.23f, 0.23f, 1};
constexpr kiln::Color kStopColor{1, 1, 1, 1};

// Gives null both for a screen that was not built and for a name it does not hold, so callers can
// wire whatever parts are there.
kiln::GameObject* Part(const kiln::Ref<kiln::GameObject>& screen, std::string_view name) {
    if (!screen) {
        return nullptr;
    }
    kiln::Transform* found = screen->transform().Find(name);
    return found == nullptr ? nullptr : &found->gameObject();
}

// Adds one more way to end up null: the part exists but has no component of type T.
template <class T>
kiln::Ref<T> PartComponent(const kiln::Ref<kiln::GameObject>& screen, std::string_view name) {
    kiln::GameObject* part = Part(screen, name);
    return part == nullptr ? nullptr : kiln::Ref<T>(part->GetComponent<T>());
}

// Drawn only when the capture asks: never by itself into the screen, and without a target between
// captures, so its pixel size is the screen's and the picture's size follows it.
kiln::Camera& DetectionCamera(kiln::Engine& engine, kiln::Camera& main) {
    kiln::GameObject& object = engine.CreateObject(std::string(CaptureRig::kDetectionCamera));
    // A child of the main camera with no offset of its own, so it looks from the same point in the
    // same direction and both pictures line up.
    object.transform().SetParent(&main.transform(), false);
    auto& camera = object.AddComponent<kiln::Camera>();
    camera.SetEnabled(false);
    camera.SetClearFlags(kiln::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(kiln::Color::Black());
    // The lens values are copied once, at build time. A later change to the main camera's view or
    // clip planes does not reach this camera and would put the two pictures out of step.
    camera.SetFieldOfView(main.fieldOfView());
    camera.SetNearClipPlane(main.nearClipPlane());
    camera.SetFarClipPlane(main.farClipPlane());
    return camera;
}

kiln::ui::Image& FlashOverlay(kiln::GameObject& canvas) {
    auto& image = Rect(canvas, std::string(CaptureRig::kFlash), Fill()).AddComponent<kiln::ui::Image>();
    // White at alpha 0: present from the start but invisible until the alpha is raised.
    image.SetColor({1, 1, 1, 0});
    // Over the whole phone but never under a finger: a tap during the flash still reaches the buttons.
    image.SetRaycastTarget(false);
    return image;
}

// Run once per capture. A second run would add another listener, so one press would call TakePhoto
// twice, and would list the controls to hide again.
void WireCameraScreen(EvidenceCapture& capture, const kiln::Ref<kiln::GameObject>& screen) {
    capture.cameraButton = PartComponent<kiln::ui::Button>(screen, CaptureRig::kCaptureButton);
    capture.cameraButtonTimer = Part(screen, CaptureRig::kCaptureTimer);
    capture.cameraButtonTimerBack = Part(screen, CaptureRig::kCaptureTimerBack);
    // A screen without the button leaves the field null and skips the binding.
    if (capture.cameraButton) {
        capture.cameraButton->onClick().AddPersistentListener(Bound(capture, &EvidenceCapture::TakePhoto));
        capture.hideDuringRecording.emplace_back(capture.cameraButton->gameObject());
    }
    // The close control is listed even when the capture button is missing, as the two are looked
    // up separately.
    if (kiln::GameObject* close = Part(screen, CaptureRig::kClose)) {
        capture.hideDuringRecording.emplace_back(*close);
    }
}

// Works like WireCameraScreen and appends to the same hideDuringRecording list, so that list ends
// up with controls from both screens.
void WireVideoScreen(EvidenceCapture& capture, const kiln::Ref<kiln::GameObject>& screen) {
    capture.videoButton = PartComponent<kiln::ui::Button>(screen, CaptureRig::kRecordButton);
    capture.videoButtonTimer = Part(screen, CaptureRig::kRecordTimer);
    capture.videoButtonTimerBack = Part(screen, CaptureRig::kRecordTimerBack);
    capture.videoButtonRing = Part(screen, CaptureRig::kRecordRing);
    capture.recStatus = PartComponent<kiln::ui::Text>(screen, CaptureRig::kRecStatus);
    capture.recSymbolImage = PartComponent<kiln::ui::Image>(screen, CaptureRig::kRecSymbol);
    if (capture.videoButton) {
        capture.videoButton->onClick().AddPersistentListener(Bound(capture, &EvidenceCapture::TakeVideo));
        capture.hideDuringRecording.emplace_back(capture.videoButton->gameObject());
    }
    if (kiln::GameObject* close = Part(screen, CaptureRig::kClose)) {
        capture.hideDuringRecording.emplace_back(*close);
    }
}

}  // namespace

// Call before BuildCaptureRig, which loads the material by this name. Without the resource service
// nothing is registered, and the rig then leaves the capture's flash material unset.
void CaptureRig::RegisterAssets(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    kiln::Ref<kiln::Material> flash = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
    flash->SetColor({1, 1, 1, 0});
    resources->Register(std::string(kFlashMaterial), flash);
}

void BuildCaptureRig(kiln::Engine& engine, Controller& hub, MainUI& shell, kiln::GameObject& canvas) {
    // Not under the phone: a screen change deactivates screens, and that would end a recording's
    // routine and stop the cool-downs.
    kiln::GameObject& object = engine.CreateObject(std::string(CaptureRig::kObject));
    auto& capture = object.AddComponent<EvidenceCapture>();
    // The capture and the hub refer to each other, and both directions are set here.
    capture.controlScript = hub;
    hub.captureScript = capture;
    if (hub.activeCamera) {
        capture.mainCam = hub.activeCamera;
        capture.detectionCam = DetectionCamera(engine, *hub.activeCamera);
    } else {
        // Only a warning: the rest is still wired, so the phone's screens stay usable with both
        // camera fields left unset.
        engine.log().Warning("BuildCaptureRig: the scene has no AR camera; the capture cannot take pictures");
    }
    SetCaptureMasks(capture, engine.layers());
    KeyColors::GiveCapture(capture, engine);
    if (auto* resources = engine.FindService<kiln::Resources>()) {
        capture.cameraFlash = resources->Load<kiln::Material>(CaptureRig::kFlashMaterial);
    }
    capture.flashImage = FlashOverlay(canvas);
    capture.cameraSound = engine.GetTemplate(SoundTemplates::kShutter);
    capture.recordingStartSound = engine.GetTemplate(SoundTemplates::kRecordStart);
    capture.recordingEndSound = engine.GetTemplate(SoundTemplates::kRecordEnd);
    // Reads the screens from the shell by name, so they must be built by now; an empty reference
    // would leave the controls unbound without any message.
    WireCameraScreen(capture, shell.cameraUI);
    WireVideoScreen(capture, shell.videoUI);
    // The art service is optional; without it the two symbols stay unset while the colours below
    // are still given.
    if (auto* art = engine.FindService<PhoneArt>()) {
        capture.recordSymbol = art->Sprite("rec_dot");
        capture.stopSymbol = art->Sprite("rec_stop");
    }
    capture.recordColor = kRecordColor;
    capture.stopColor = kStopColor;
}

}  // namespace wispdeck
