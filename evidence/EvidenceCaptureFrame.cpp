/*
 * Advances the capture screen once per frame: the indicator, the cool-downs and the flash first,
 * then the buttons and the progress ring, and the video step last. The indicator and the ring
 * share one count of stored video frames, taken before the video step runs.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "evidence/EvidenceCapture.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "state/SaveManager.h"

// The capture's frame steps: the record indicator, the cool-downs, the flash and the buttons.

namespace wispdeck {

namespace {

constexpr float kTutorialCoolRate = 2.0f;
// Cool-down units per second: a timer set to 1 takes 4 seconds to run out, or half a second at the
// tutorial rate.
constexpr float kCoolRate = 0.25f;
// Counted in stored video frames, not screen frames: REC shows for frames 0 to 9, is blank for 10
// to 19, and so on, about 2 seconds each at 5 frames per second.
constexpr int kRecBlinkFrames = 10;

// Gives an empty reference when the object is gone, which the users of the cached images test for.
kiln::Ref<kiln::ui::Image> ImageOn(const kiln::Ref<kiln::GameObject>& object) {
    if (const kiln::GameObject* found = object.get()) {
        return found->GetComponent<kiln::ui::Image>();
    }
    return nullptr;
}

void SetActive(const kiln::Ref<kiln::GameObject>& object, bool active) {
    if (kiln::GameObject* found = object.get()) {
        found->SetActive(active);
    }
}

// A ready button shows alone; a cooling one gives way to its timer, which fills as the cool-down runs out.
void ShowButton(const kiln::Ref<kiln::ui::Button>& button, const kiln::Ref<kiln::GameObject>& timer,
                const kiln::Ref<kiln::GameObject>& back, const kiln::Ref<kiln::ui::Image>& fill, bool ready,
                float fillAmount) {
    if (const kiln::ui::Button* found = button.get()) {
        found->gameObject().SetActive(ready);
    }
    SetActive(timer, !ready);
    SetActive(back, !ready);
    if (!ready) {
        if (kiln::ui::Image* image = fill.get()) {
            image->SetFillAmount(fillAmount);
        }
    }
}

}  // namespace

void EvidenceCapture::Start() {
    cameraButtonTimerImage_ = ImageOn(cameraButtonTimer);
    videoButtonTimerImage_ = ImageOn(videoButtonTimer);
    audioButtonTimerImage_ = ImageOn(audioButtonTimer);
    videoButtonRingImage_ = ImageOn(videoButtonRing);
    audioButtonRingImage_ = ImageOn(audioButtonRing);
    cameraButtonHideTimer = 0;
    if (const kiln::GameObject* manager = engine().Find("GameManager")) {
        saveScript = manager->GetComponent<SaveManager>();
    }
}

void EvidenceCapture::Update() {
    const int frames = static_cast<int>(currentVideoFrames.size());
    if (kiln::ui::Image* symbol = recSymbolImage.get()) {
        symbol->SetSprite(recording ? recordSymbol : stopSymbol);
    }
    if (kiln::ui::Text* status = recStatus.get()) {
        const bool lit = (frames / kRecBlinkFrames) % 2 == 0;
        status->SetText(recording ? (lit ? "REC" : "") : "STOP");
        status->SetColor(recording ? recordColor : stopColor);
    }

    const float dt = engine().time().deltaTime();
    const float cooling = (Tutorial::inTutorial ? kTutorialCoolRate : kCoolRate) * dt;
    // The timers run on below zero, so readiness is tested as zero or less and not as equality.
    cameraButtonHideTimer -= cooling;
    videoButtonHideTimer -= cooling;
    audioButtonHideTimer -= cooling;

    if (kiln::Material* flash = cameraFlash.get()) {
        kiln::Color color = flash->color();
        // Fades by 1 per second. An alpha above 1 is cut to 1 at once, so a strong flash does not
        // linger at full brightness.
        color.a = std::min(kiln::MoveTowards(color.a, 0, dt), 1.0f);
        flash->SetColor(color);
        if (kiln::ui::Image* image = flashImage.get()) {
            image->SetColor(color);
        }
    }

    const Controller* hub = controlScript.get();
    // Only the showing of the buttons depends on ghost vision; the cool-downs above run either
    // way.
    if (hub != nullptr && hub->ghostVisionActive) {
        StepButtons();
    }
    if (kiln::ui::Image* ring = videoButtonRingImage_.get()) {
        // The cast avoids integer division, which would keep the ring empty until the last frame.
        // 30 of 75 frames fill it to 0.4.
        ring->SetFillAmount(static_cast<float>(frames) / kVideoFrames);
    }
    StepVideo();
}

void EvidenceCapture::StepButtons() {
    ShowButton(cameraButton, cameraButtonTimer, cameraButtonTimerBack, cameraButtonTimerImage_,
               cameraButtonHideTimer <= 0, 1 - cameraButtonHideTimer);
    // While recording, the video button stays hidden with its timer empty, even if its cool-down
    // has run out. Afterwards a timer at 0.75 shows a quarter filled.
    ShowButton(videoButton, videoButtonTimer, videoButtonTimerBack, videoButtonTimerImage_,
               videoButtonHideTimer <= 0 && !recording, recording ? 0 : 1 - videoButtonHideTimer);
}

// Activates every listed object whatever its state was before hiding, so one that was already
// inactive comes back visible.
void EvidenceCapture::ShowButtons() {
    for (const kiln::Ref<kiln::GameObject>& object : hideDuringRecording) {
        SetActive(object, true);
    }
}

void EvidenceCapture::HideButtons() {
    for (const kiln::Ref<kiln::GameObject>& object : hideDuringRecording) {
        SetActive(object, false);
    }
}

void EvidenceCapture::OnDestroy() {
    // Frames of a recording still held when the component goes are released here.
    DestroyFrames();
}

}  // namespace wispdeck
