/*
 * Gives an orb a random size, drift and preferred viewing angle in Start, then on each Update sets
 * its alpha and turns it to the camera. A live orb loses myAlpha over time and dims further as the
 * camera turns away, while a copy keeps one alpha and does not drift. The spawner of a live orb
 * has to set myAlpha, or the first Update destroys it.
 */
#include "scene/GhostOrb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace wispdeck {

void GhostOrb::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            myCamera = camera->gameObject();
        }
    }
    kiln::Random& random = engine().random();
    visDir = kiln::EulerFromQuaternion(random.rotation());
    direction = kiln::EulerFromQuaternion(random.rotation());
    speed = random.Range(0.001f, 0.01f);
    const float scale = random.Range(0.01f, 0.08f);
    if (myRender) {
        myRender->transform().SetLocalScale(glm::vec3(scale));
    }
    if (!staticPhotoOnly) {
        return;
    }
    myAlpha = random.Range(0.4f, 0.9f);
    if (myRender) {
        // Replaces the live size set above: a scale of 0.05 becomes 0.01.
        myRender->transform().SetLocalScale(glm::vec3(scale / 5));
        myRender->gameObject().SetLayer(engine().layers().NameToLayer("PhotoOnly"));
    }
}

void GhostOrb::SetSpriteAlpha(float alpha) {
    if (!myRender) {
        return;
    }
    kiln::Color color = myRender->color();
    color.a = alpha;
    myRender->SetColor(color);
}

void GhostOrb::Update() {
    if (staticPhotoOnly) {
        SetSpriteAlpha(myAlpha);
        if (myCamera) {
            transform().LookAt(myCamera->transform());
        }
    } else {
        glm::vec3 camera{0};
        if (myCamera) {
            camera = myCamera->transform().eulerAngles();
        }
        const float dx = kiln::DeltaAngle(camera.x, visDir.x);
        const float dy = kiln::DeltaAngle(camera.y, visDir.y);
        myAlpha -= decaySpeed * engine().time().deltaTime();
        if (myCamera) {
            transform().LookAt(myCamera->transform());
        }
        // The two turns are summed before the absolute value, so opposite turns cancel.
        const float alpha = std::max(0.0f, myAlpha - std::abs(kAngleFade * dx + kAngleFade * dy));
        // With myAlpha 0.9, turns of 20 and -10 degrees leave 0.6, while 20 and 10 leave 0.
        SetSpriteAlpha(alpha);
        if (detection) {
            detection->SetActive(alpha > kDrawnAlpha);
        }
        transform().SetPosition(transform().position() + direction * speed * 0.001f);
        // Tests the decayed value, not the angle-faded one, so looking away hides an orb without
        // destroying it.
        if (myAlpha <= 0) {
            engine().Destroy(gameObject());
        }
    }
    // Enabled last, once this frame's alpha is in place.
    if (myRender) {
        myRender->SetEnabled(true);
    }
}

}  // namespace wispdeck
