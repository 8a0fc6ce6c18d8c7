/*
 * Turns an item's stored levels and flags into what the player sees and hears: ink and writing,
 * flames, bell rings, needle turns and sound volume. Most steps return at once unless the item is
 * of their kind, so they can run on each item every frame; sound occlusion applies to any item
 * with an audio source. The steps meet only in shared fields: a check clears flameLit and the
 * candle step then hides the flame, while text on the clipboard's page drives the ink step.
 * References are tested before use, as the objects behind them can be gone.
 */
#include "scene/Equipment.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "phone/Tutorial.h"
#include "scene/ActiveSwitch.h"
#include "scene/Controller.h"
#include "scene/Flame.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "state/SaveManager.h"

// What the clipboard, lighter, candle, bell and UV light show, the ten-second checks and what the readings
// give back when an item goes.

namespace wispdeck {

namespace {

constexpr float kCheckInterval = 10;
// Checks draw an integer below this; a level above the draw acts.
constexpr int kCheckDraws = 30;
constexpr float kAppearReach = 2;
// Degrees per second: the 85 degrees from upright to poured take about 0.14 seconds.
constexpr float kInkTiltRate = 600;
constexpr float kInkUpright = -90;
constexpr float kInkPoured = -5;
// Scale units per second: the writing grows from 0 to 1 in a tenth of a second.
constexpr float kWritingRate = 10;
constexpr float kOcclusionPerSurface = 0.3f;
constexpr char kTutorialInk[] = "BOO";

// The writing's parent carries the page's growth, so the text itself keeps its own scale.
void GrowWriting(kiln::TextMesh& writing, float target, float step) {
    // Only the parent's z scale moves; writing without a parent is left as it is.
    kiln::Transform* page = writing.transform().parent();
    if (page == nullptr) {
        return;
    }
    glm::vec3 scale = page->localScale();
    scale.z = kiln::MoveTowards(scale.z, target, step);
    page->SetLocalScale(scale);
}

// The branch of `part` that hangs straight under `root`: switching it hides the part with whatever holds
// it in place, such as a holder that only scales it.
kiln::GameObject& BranchUnder(kiln::Transform& root, kiln::Transform& part) {
    // Climbs from the part until the next parent is the root. With item > holder > flame it
    // returns the holder. A part that does not hang below the root yields its own object.
    for (kiln::Transform* branch = &part; branch != nullptr; branch = branch->parent()) {
        if (branch->parent() == &root) {
            return branch->gameObject();
        }
    }
    return part.gameObject();
}

}  // namespace

kiln::Camera* Equipment::ViewCamera() const {
    if (kiln::Camera* taken = _camera.get()) {
        return taken;
    }
    auto* renderer = engine().FindService<kiln::Renderer>();
    return renderer == nullptr ? nullptr : renderer->mainCamera();
}

bool Equipment::SoundsOn() const {
    const Controller* hub = controlScript.get();
    const SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    return save == nullptr || save->settingData.sounds;
}

void Equipment::UpdateLighterFlame() {
    if (!lighter) {
        return;
    }
    SetActive(lighterFlame, IsHeld());
}

void Equipment::UpdateClipboardBoo() {
    // The text goes only on a page that has left the desk and is out of the hand. Once it is
    // non-empty, the ink step pours and reveals it like any other writing.
    if (!clipboard || onDesk || !Tutorial::inTutorial || IsHeld()) {
        return;
    }
    if (kiln::TextMesh* writing = inkWriting.get()) {
        writing->SetText(kTutorialInk);
    }
}

void Equipment::UpdateClipboardInk() {
    if (!clipboard) {
        return;
    }
    kiln::TextMesh* writing = inkWriting.get();
    kiln::ParticleSystem* spill = inkSpill.get();
    const float dt = engine().time().deltaTime();
    const bool written = writing != nullptr && !writing->text().empty();
    if (written) {
        timeToKeepLit = 1;
    }
    // The text alone decides the direction: clearing the page at any moment tilts the bottle back
    // from wherever it is.
    inkTiltX = kiln::MoveTowards(inkTiltX, written ? kInkPoured : kInkUpright, kInkTiltRate * dt);
    if (kiln::GameObject* bottle = inkBottle.get()) {
        bottle->transform().SetLocalEulerAngles({inkTiltX, 30, 0});
    }
    // MoveTowards stops exactly on its target, so this holds while the bottle tips and turns false
    // on the frame it reaches -5. From then on the contents are hidden, until the page is empty
    // again.
    const bool pouring = written && inkTiltX < kInkPoured;
    SetActive(inkContents, !written || pouring);
    if (spill != nullptr) {
        // Play and Stop are called only on a change, so a running spill is not restarted each
        // frame.
        if (pouring && !spill->isPlaying()) {
            spill->Play();
        }
        if (!pouring && spill->isPlaying()) {
            spill->Stop();
        }
    }
    // New writing waits until the bottle has finished pouring. On a cleared page nothing pours, so
    // the page starts shrinking at once.
    if (writing != nullptr && !pouring) {
        GrowWriting(*writing, written ? 1.0f : 0.0f, kWritingRate * dt);
    }
}

void Equipment::RunTenSecondChecks() {
    if (!candle && !bell && !compass) {
        return;
    }
    // The countdown starts at 0, so the first call already checks unless something has set it
    // before. Kinds without a check never touch it.
    timeTillCheck -= engine().time().deltaTime();
    if (timeTillCheck > 0) {
        return;
    }
    kiln::Random& random = engine().random();
    Controller* hub = controlScript.get();
    // The draw is 0 to 29, so a wind level of 12 beats 0 to 11, a chance of 12 in 30. Level 0
    // never acts and a level above 29 always does.
    if (candle && windAmount > static_cast<float>(random.Range(0, kCheckDraws))) {
        // Only a flame that was burning is taken off the hub's count, so a gust on an unlit candle
        // changes nothing there. The ghost appears only if it is within reach of the candle being
        // blown out.
        if (flameLit) {
            timeToKeepLit = 1;
            if (hub != nullptr) {
                hub->totalLitCandles -= 1;
                const GhostEntity* ghost = hub->ghostScript.get();
                if (ghost != nullptr &&
                    glm::distance(ghost->transform().position(), transform().position()) < kAppearReach) {
                    hub->AppearGhost();
                }
            }
        }
        flameLit = false;
    }
    if (bell && motionAmount > static_cast<float>(random.Range(0, kCheckDraws))) {
        timeToKeepLit = 1;
        kiln::AudioSource* audio = myAudio.get();
        if (audio != nullptr && SoundsOn()) {
            audio->Play();
        }
    }
    const GhostInteraction* area = lastGhostScript.get();
    if (compass && area != nullptr && emfAmount > static_cast<float>(random.Range(0, kCheckDraws))) {
        timeToKeepLit = 1;
        if (kiln::Transform* needle = compassNeedle.get()) {
            const glm::vec3 spot = area->transform().position();
            // Aiming at the needle's own height keeps it from pitching towards an area above or
            // below. The next line then keeps only the local yaw, so it turns flat in the compass
            // even when the item is tilted.
            needle->LookAt({spot.x, needle->position().y, spot.z});
            needle->SetLocalEulerAngles({0, needle->localEulerAngles().y, 0});
        }
    }
    timeTillCheck = kCheckInterval;
}

void Equipment::UpdateSoundOcclusion() {
    kiln::AudioSource* audio = myAudio.get();
    const kiln::Camera* camera = ViewCamera();
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (audio == nullptr || camera == nullptr || physics == nullptr) {
        return;
    }
    const glm::vec3 from = camera->transform().position();
    const glm::vec3 toItem = transform().position() - from;
    // Surfaces behind the item do not stand between it and the player.
    const auto hits = physics->RaycastAll(from, kiln::Normalize(toItem), glm::length(toItem),
                                          engine().layers().GetMask({"ARMesh"}));
    // Each surface in between takes 0.3 off full volume: two leave 0.4, and four or more are held
    // at 0 instead of going negative.
    audio->SetVolume(std::max(1.0f - kOcclusionPerSurface * static_cast<float>(hits.size()), 0.0f));
}

void Equipment::UpdateUvBeam() {
    if (!uv) {
        return;
    }
    SetActive(uvBeam, IsHeld() || myTripod);
}

void Equipment::UpdateCandleFlame() {
    if (!candle) {
        return;
    }
    if (Flame* burning = flame.get()) {
        // Runs every frame from flameLit, so whatever changes that flag needs no call of its own
        // to show or hide the flame.
        BranchUnder(transform(), burning->transform()).SetActive(flameLit);
    }
}

void Equipment::ReleaseReadings() {
    kiln::Engine& owner = engine();
    // The snapshot was made for this camera alone when it was mounted.
    if (kiln::ui::RawImage* still = cameraImage.get()) {
        kiln::Texture* snapshot = still->texture().get();
        // The picture may be showing one of the render targets, which the loop below destroys.
        // This test must come before that loop clears both references, or a target would be
        // destroyed twice.
        if (snapshot != nullptr && snapshot != renderTexture.get() && snapshot != detectionTexture.get()) {
            still->SetTexture(nullptr);
            owner.Destroy(*snapshot);
        }
    }
    for (kiln::Ref<kiln::RenderTexture>* target : {&renderTexture, &detectionTexture}) {
        if (kiln::RenderTexture* texture = target->get()) {
            owner.Destroy(*texture);
        }
        *target = nullptr;
    }
    // Gives back this candle's share of the hub's count. Clearing the flag first means a second
    // call, or a candle already blown out, does not subtract again.
    if (candle && flameLit) {
        flameLit = false;
        // At a scene switch the hub may already be gone.
        if (Controller* hub = controlScript.get()) {
            hub->totalLitCandles -= 1;
        }
    }
}

}  // namespace wispdeck
