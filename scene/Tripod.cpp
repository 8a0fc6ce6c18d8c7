/*
 * Keeps the stand at its item's position each frame and fits three legs to the distance a downward
 * ray measures to the scanned floor. When the item is gone, the stand destroys itself.
 */
#include "scene/Tripod.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/ActiveSwitch.h"

namespace wispdeck {

namespace {

// Length of the floor ray, so the measured distance stays between 0 and 2.
constexpr float kLegReach = 2;

}  // namespace

void Tripod::Update() {
    const kiln::GameObject* item = attached.get();
    if (item == nullptr) {
        // Its item went without taking the stand along (the desk was removed): nothing stands on it.
        engine().Destroy(gameObject());
        return;
    }
    const glm::vec3 top = item->transform().position();
    transform().SetPosition(top);
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    kiln::RaycastHit hit;
    if (physics == nullptr ||
        !physics->Raycast(top, {0, -1, 0}, kLegReach, engine().layers().GetMask({"ARMesh"}), &hit)) {
        // With no floor in reach the legs keep their last pose.
        return;
    }
    const float d = hit.distance;
    for (const kiln::Ref<kiln::Transform>* slot : std::array{&leg1, &leg2, &leg3}) {
        kiln::Transform* leg = slot->get();
        if (leg == nullptr) {
            continue;
        }
        glm::vec3 angles = leg->localEulerAngles();
        // Tilt and length both grow linearly with the distance: d = 1 gives -20 degrees and scale
        // 5, d = 2 gives -10 and 10.
        angles.x = 10 * d - 30;
        leg->SetLocalEulerAngles(angles);
        glm::vec3 scale = leg->localScale();
        scale.y = 5 * d;
        leg->SetLocalScale(scale);
    }
}

void Tripod::SetRenderers(bool visible) {
    SetDrawn(renderers, visible);
}

}  // namespace wispdeck
