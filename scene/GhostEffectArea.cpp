/*
 * Spawns orbs and light trails at random offsets around the cloud until its lifespan runs out.
 * Start looks up the main camera once so that Update can hand it to each orb. Release places and
 * turns a new object, and Update then fills in the fields of its orb or trail component.
 */
#include "scene/GhostEffectArea.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/GhostOrbLive.h"

namespace wispdeck {

void GhostEffectArea::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            myCamera = camera->gameObject();
        }
    }
}

kiln::GameObject* GhostEffectArea::Release(const kiln::Template& source, float spread) {
    kiln::Random& random = engine().random();
    // Drawn before the check on source, so an empty template uses up the same random numbers.
    const float d = random.Range(-spread, spread);
    const glm::vec3 euler = kiln::EulerFromQuaternion(random.rotation());
    if (!source) {
        return nullptr;
    }
    // A d of 0.05 with angles (0, 90, 0) puts it 4.5 above the cloud, and the second step adds
    // 0.05.
    kiln::GameObject& made =
        engine().Instantiate(source, transform().position() + d * euler, glm::quat(1, 0, 0, 0));
    made.transform().SetEulerAngles(euler);
    made.transform().SetPosition(made.transform().position() + d * kiln::Normalize(euler));
    return &made;
}

void GhostEffectArea::Update() {
    const float frameTime = engine().time().deltaTime();
    lifespan -= frameTime;
    if (lifespan <= 0) {
        engine().Destroy(gameObject());
    }
    kiln::Random& random = engine().random();
    // The countdown runs from 1 at the spawn rate: a rate of 4 gives an orb about every 0.25 s,
    // and one frame releases at most one.
    timeTillOrb -= orbSpawnRate * frameTime;
    if (timeTillOrb <= 0) {
        if (kiln::GameObject* made = Release(orbPrefab, orbSpawnDistance)) {
            made->AddComponent<GhostOrbLive>();
            if (auto* orb = made->GetComponent<GhostOrb>()) {
                orb->myCamera = myCamera;
                orb->decaySpeed = random.Range(0.01f, 0.1f);
                orb->myAlpha = random.Range(0.1f, 1.0f);
            }
        }
        timeTillOrb = 1;
    }
    timeTillTrail -= trailSpawnRate * frameTime;
    if (timeTillTrail <= 0) {
        if (kiln::GameObject* made = Release(trailPrefab, trailSpawnDistance)) {
            if (auto* trail = made->GetComponent<GhostLightTrail>()) {
                trail->hyperness = 100;
                trail->speed = 5;
                trail->lifeTime = random.Range(0.5f, 2.5f);
            }
        }
        timeTillTrail = 1;
    }
}

}  // namespace wispdeck
