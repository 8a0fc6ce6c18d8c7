/*
 * Turns world state into the lights, sounds, popups and moving parts of four kinds of item. Each
 * reader returns at once unless the flag for its kind is set. ScanForMotion and UpdateDowsing cast
 * rays, UpdateCompassNeedle works from the directions in Location, and UpdateEmfReader drives
 * SetEMFLights and the beep. emfLightsOn carries the EMF reading between frames: the lights show
 * the previous value before a new one is computed. A motion hit, a dowsing find and a full row of
 * EMF lights each set the shared timeToKeepLit.
 */
#include "scene/Equipment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Perlin.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "state/Location.h"

// The motion sensor, the dowsing rods, the compass needle and the EMF reader.

namespace wispdeck {

namespace {

constexpr float kMotionReach = 20;
// Must stay above kMotionReach, so that with no surface hit every ghost hit counts as being in
// front of one.
constexpr float kNoSurface = 100;
constexpr float kMotionCooldown = 10;
constexpr char kMotionPopup[] = "Sensor has detected motion";
constexpr int kMotionIcon = 0;

constexpr float kDowseReach = 20;
constexpr float kDowseWaitMin = 5;
constexpr float kDowseWaitMax = 50;
constexpr float kRodsCrossed = 10;
constexpr float kDowseLit = 10;

constexpr float kNorthReach = 5;
constexpr float kNeedleRate = 2;

constexpr float kEmfCap = 6;
constexpr float kEmfNoise = 0.5f;
constexpr float kEmfNoiseScale = 5;
constexpr float kEmfNoiseWeight = 4;
constexpr float kEmfBeepFrom = 4;
constexpr float kEmfMaxPitch = 2;
constexpr float kEmfVolumeStep = 0.001f;
constexpr float kUnlitDarkening = 0.9f;

bool Tagged(const kiln::RaycastHit& hit, std::string_view tag) {
    return hit.gameObject != nullptr && hit.gameObject->CompareTag(tag);
}

// Turns a rod about its own y axis toward `target` by the frame's share of the way, keeping its tilt.
void TurnRod(const kiln::Ref<kiln::GameObject>& rod, float target, float dt) {
    kiln::GameObject* live = rod.get();
    if (live == nullptr) {
        return;
    }
    glm::vec3 euler = live->transform().localEulerAngles();
    euler.y = kiln::LerpAngle(euler.y, target, dt);
    live->transform().SetLocalEulerAngles(euler);
}

void Paint(const kiln::Ref<kiln::Drawable>& light, kiln::Color color) {
    kiln::Drawable* live = light.get();
    if (auto* mesh = dynamic_cast<kiln::MeshRenderer*>(live)) {
        if (kiln::Material* material = mesh->material().get()) {
            material->SetColor(color);
        }
        return;
    }
    if (auto* sprite = dynamic_cast<kiln::SpriteRenderer*>(live)) {
        sprite->SetColor(color);
    }
}

}  // namespace

void Equipment::ScanForMotion() {
    if (!motion || cooldown > 0) {
        return;
    }
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    const auto hits = physics->RaycastAll(transform().position(), kiln::Normalize(transform().up()),
                                          kMotionReach, engine().layers().GetMask({"ARMesh", "GhostEntity"}));
    // The nearest surface has to be known before any ghost hit is judged, so the hits are gone
    // through twice and their order does not matter. With a surface at 6 m, a ghost at 4 m is
    // reported and one at 9 m is hidden.
    float nearestSurface = kNoSurface;
    for (const kiln::RaycastHit& hit : hits) {
        if (Tagged(hit, "ARMesh")) {
            nearestSurface = std::min(nearestSurface, hit.distance);
        }
    }
    Controller* hub = controlScript.get();
    for (const kiln::RaycastHit& hit : hits) {
        if (!Tagged(hit, "GhostEntity") || hit.distance > nearestSurface) {
            continue;
        }
        timeToKeepLit = 1;
        if (NotificationsOverlay* popup = hub == nullptr ? nullptr : hub->popupScript.get()) {
            popup->DisplayPopup(kMotionIcon, kMotionPopup);
        }
        cooldown = kMotionCooldown;
    }
}

void Equipment::UpdateDowsing() {
    if (!dowsing) {
        return;
    }
    kiln::Random& random = engine().random();
    const float dt = engine().time().deltaTime();
    // Out of the hand the rods forget a find and draw a fresh wait every frame, so the countdown
    // of 5 to 50 seconds in effect begins when they are picked up.
    if (!IsHeld()) {
        dowseState = 0;
        timeTillDowse = random.Range(kDowseWaitMin, kDowseWaitMax);
    }
    if (dowseState == 0 && timeTillDowse > 0) {
        timeTillDowse -= dt;
    } else if (dowseState == 0) {
        const kiln::Camera* camera = ViewCamera();
        auto* physics = engine().FindService<kiln::PhysicsWorld>();
        const bool found = camera != nullptr && physics != nullptr &&
                           physics->Raycast(camera->transform().position(), camera->transform().forward(),
                                            kDowseReach, engine().layers().GetMask({"GhostInteraction"}));
        if (found) {
            // Stays 1 until the rods leave the hand, since both branches here act only on 0 and
            // the reset above needs them not held.
            dowseState = 1;
            timeToKeepLit = kDowseLit;
        } else {
            timeTillDowse += random.Range(kDowseWaitMin, kDowseWaitMax);
        }
    }
    const bool crossed = dowseState == 1;
    TurnRod(dowsingRod1, crossed ? kRodsCrossed : 0.0f, dt);
    TurnRod(dowsingRod2, crossed ? -kRodsCrossed : 0.0f, dt);
}

void Equipment::UpdateCompassNeedle() {
    kiln::Transform* needle = compassNeedle.get();
    if (!compass || needle == nullptr) {
        return;
    }
    const Controller* hub = controlScript.get();
    const Location* location = hub == nullptr ? nullptr : hub->locationScript.get();
    const float heading =
        location == nullptr ? 0.0f : location->cameraDirection - location->trueNorthDirection;
    // A camera direction of 90 with true north at 10 gives a heading of 80, and +z is turned about
    // the vertical by that much. Without a Location the needle aims along +z.
    const glm::vec3 north = kiln::AngleAxis(heading, {0, 1, 0}) * glm::vec3(0, 0, 1);
    const glm::vec3 item = transform().position();
    const glm::vec3 toward(item.x + kNorthReach * north.x, needle->position().y,
                           item.z + kNorthReach * north.z);
    // LookAt serves only to work out the target yaw in local space. The saved angles are put back,
    // and the needle then eases from the old yaw, at 0.02 s a frame by 4 percent of the gap.
    const glm::vec3 kept = needle->localEulerAngles();
    needle->LookAt(toward);
    const float target = needle->localEulerAngles().y;
    needle->SetLocalEulerAngles(kept);
    const float dt = engine().time().deltaTime();
    needle->SetLocalEulerAngles({0, kiln::LerpAngle(kept.y, target, kNeedleRate * dt), 0});
}

void Equipment::SetEMFLights() {
    if (emfLightsOn > 0) {
        emfLightsOn -= engine().time().deltaTime();
    }
    const std::array<const kiln::Ref<kiln::Drawable>*, 5> lights = {&emf1Render, &emf2Render, &emf3Render,
                                                                    &emf4Render, &emf5Render};
    const std::array<kiln::Color, 5> colors = {emf1Color, emf2Color, emf3Color, emf4Color, emf5Color};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        // A reading of 3.4 lights the first three lamps and leaves the other two darkened.
        const bool lit = emfLightsOn >= static_cast<float>(i + 1);
        Paint(*lights[i], lit ? colors[i] : GetDarkerColor(colors[i], kUnlitDarkening));
    }
    if (emfLightsOn >= static_cast<float>(lights.size())) {
        timeToKeepLit = 1;
    }
}

void Equipment::UpdateEmfReader() {
    if (!emf) {
        return;
    }
    // Capped here, not where the reading is made, so the lights start from at most 6 while the
    // beep below works from the uncapped value.
    emfLightsOn = std::min(emfLightsOn, kEmfCap);
    SetEMFLights();
    // The noise holds for a whole second at a time, and every draw after this one in the frame follows it.
    kiln::Random& random = engine().random();
    random.InitState(static_cast<std::int32_t>(std::trunc(engine().time().time())));
    const float jitter = random.Range(-kEmfNoise, kEmfNoise);
    const glm::vec3 at = transform().position();
    const float field = kiln::PerlinNoise(at.x / kEmfNoiseScale, at.z / kEmfNoiseScale);
    // With emfAmount 1, jitter 0.3 and field 0.5 the reading is 1 + 0.3 + 2 = 3.3. The Perlin part
    // depends on the item's position alone.
    emfLightsOn = emfAmount + jitter + kEmfNoiseWeight * field;
    kiln::AudioSource* audio = myAudio.get();
    if (audio == nullptr) {
        return;
    }
    if (emfLightsOn < kEmfBeepFrom) {
        audio->Stop();
        return;
    }
    // A reading of 5.2 rounds to 5, giving pitch 2 and volume 0.001. From there up the pitch stays
    // at 2 while the volume rises by 0.001 a step.
    const float rounded = kiln::RoundHalfToEven(emfLightsOn);
    audio->SetPitch(std::min(rounded - 3, kEmfMaxPitch));
    audio->SetVolume((rounded - kEmfBeepFrom) * kEmfVolumeStep);
    if (!audio->isPlaying() && SoundsOn()) {
        audio->Play();
    }
}

}  // namespace wispdeck
