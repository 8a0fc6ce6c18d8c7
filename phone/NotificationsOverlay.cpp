/*
 * Shows three kinds of message, each with its own countdown, so an error, a popup and a success
 * can be up together. The Display methods set the text, reload the countdown and start the sound;
 * Update() alone moves the banners in and out.
 */
#include "phone/NotificationsOverlay.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/SoundEffect.h"

namespace wispdeck {

namespace {

constexpr float kSlideRate = 10;
constexpr float kBannerRate = 5;
constexpr glm::vec2 kPopupShown{0.5f, 1.2f};
constexpr glm::vec2 kPopupHidden{0.5f, 0};

void StepBanner(kiln::GameObject* banner, bool up, float dt) {
    if (banner == nullptr) {
        return;
    }
    kiln::Transform& transform = banner->transform();
    const glm::vec3 target = up ? glm::vec3(1, 1, 1) : glm::vec3(0, 1, 1);
    // Only x changes, at 5 a second, so a banner opens or closes in 0.2 s.
    transform.SetLocalScale(kiln::MoveTowards(transform.localScale(), target, kBannerRate * dt));
}

}  // namespace

void NotificationsOverlay::DisplayError(const std::string& text) {
    if (errorPopup) {
        // Flattening a banner that is still open makes a repeated error visibly unfold again.
        errorPopup->transform().SetLocalScale({0, 1, 1});
    }
    timeToDisplayError = kShowSeconds;
    if (errorText) {
        errorText->SetText("!!!   " + text + "   !!!");
    }
    SpawnAtCamera(errorSound);
}

void NotificationsOverlay::DisplayPopup(int icon, const std::string& text) {
    static_cast<void>(icon);
    // The pivot is not reset, so a popup already on screen swaps its text without sliding in
    // again.
    timeToDisplay = kShowSeconds;
    if (popupText) {
        popupText->SetText(text);
    }
    if (popupSound && popupSound->clip()) {
        popupSound->Play();
    }
}

void NotificationsOverlay::DisplaySuccess(const std::string& text) {
    if (successPopup) {
        successPopup->transform().SetLocalScale({0, 1, 1});
    }
    timeToDisplaySuccess = kShowSeconds;
    if (successText) {
        successText->SetText(text);
    }
    SpawnAtCamera(popupSoundTemplate);
}

void NotificationsOverlay::SpawnAtCamera(const kiln::Template& sound) {
    SoundEffect::SpawnAtMainCamera(engine(), sound, transform().rotation());
}

void NotificationsOverlay::Update() {
    const float dt = engine().time().deltaTime();
    timeToDisplay -= dt;
    timeToDisplayError -= dt;
    timeToDisplaySuccess -= dt;
    if (popup) {
        const float t = kiln::Clamp01(dt * kSlideRate);
        const glm::vec2 pivot = popup->pivot();
        const glm::vec2 target = timeToDisplay > 0 ? kPopupShown : kPopupHidden;
        popup->SetPivot(pivot + t * (target - pivot));
        const glm::vec3 at = popup->position();
        // The popup is pinned to the top screen edge and slides by its pivot. At y 0 its bottom
        // edge sits there, leaving it just out of view; at 1.2 it hangs a fifth of its height
        // below.
        popup->SetPosition({at.x, static_cast<float>(engine().screen().height()), at.z});
    }
    StepBanner(errorPopup.get(), timeToDisplayError > 0, dt);
    StepBanner(successPopup.get(), timeToDisplaySuccess > 0, dt);
}

}  // namespace wispdeck
