/*
 * Flies an object along a randomly turning path and then handles the streak it leaves. While
 * lifeTime is not negative the object moves and turns; afterwards a live one waits for its streak
 * and is destroyed, while a copy stays and keeps its streak. The spawner has to set speed,
 * lifeTime and hyperness, which start at 0.
 */
#include "scene/GhostLightTrail.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/TrailRenderer.h"

namespace wispdeck {

void GhostLightTrail::Start() {
    kiln::Random& random = engine().random();
    transform().SetRotation(random.rotation());
    xRotChange = random.Range(-5.0f, 5.0f);
    yRotChange = random.Range(-5.0f, 5.0f);
    zRotChange = random.Range(-5.0f, 5.0f);
    const float visibleTime = random.Range(0.5f, 1.5f);
    if (myTrail) {
        myTrail->SetTime(visibleTime);
    }
    const float detectionTime = random.Range(0.5f, 1.5f);
    if (detectionTrail) {
        detectionTrail->SetTime(detectionTime);
    }
    if (staticPhotoOnly) {
        gameObject().SetLayer(engine().layers().NameToLayer("PhotoOnly"));
        KeepStreaks();
    }
}

void GhostLightTrail::KeepStreaks() {
    if (myTrail) {
        myTrail->SetTime(kiln::TrailRenderer::kInfinite);
    }
    if (detectionTrail) {
        detectionTrail->SetTime(kiln::TrailRenderer::kInfinite);
    }
}

void GhostLightTrail::Update() {
    const float frameTime = engine().time().deltaTime();
    lifeTime -= frameTime;
    if (lifeTime >= 0) {
        // With hyperness 0 the timer stands still and the gentle turn rates from Start stay.
        timeTillChange -= hyperness * frameTime;
        if (timeTillChange <= 0) {
            kiln::Random& random = engine().random();
            xRotChange = random.Range(-500.0f, 500.0f);
            yRotChange = random.Range(-500.0f, 500.0f);
            zRotChange = random.Range(-500.0f, 500.0f);
            timeTillChange = 1;
        }
        kiln::Transform& pose = transform();
        pose.SetPosition(pose.position() + pose.forward() * speed * frameTime);
        pose.SetEulerAngles(pose.eulerAngles() + glm::vec3(xRotChange, yRotChange, zRotChange) * frameTime);
        return;
    }
    if (staticPhotoOnly) {
        KeepStreaks();
        return;
    }
    const float streakTime = myTrail ? myTrail->time() : 0.0f;
    // A streak of 1.2 seconds needs that long to fade after the flight, so removal waits until
    // lifeTime is below -1.2. Without myTrail it comes on the first frame below 0.
    if (lifeTime < -streakTime) {
        engine().Destroy(gameObject());
    }
}

}  // namespace wispdeck
