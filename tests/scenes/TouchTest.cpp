#include "tests/scenes/TouchTest.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "app/PhoneMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/TouchInput.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "phone/NotificationsOverlay.h"

namespace wispdeck::testing {

TouchTest::TouchTest() {
    // Nothing here looks at the screen's picture: draw it small and without shadows.
    engine().screen().SetRenderScale(0.1f);
    Frames(1);
    HoldClock(kNow);
    SkipPrompts();
    save().settingData.shadows = false;
    hand().SetTremor(false);
    PhoneMotion::Place(hand(), kStand, 0, 30);
    session().RevealFrom(kStand, 8);
    hub().SpawnDesk(kDeskSpot, glm::quat(1, 0, 0, 0));
    Settle();  // the placed game's own write lands first, so the purchases below stay
    save().gameData.purchasedShopItems = {"emf", "motionsensor", "candles", "clipboardupgrade1"};
    phone().currentMenu = "default";
    Frames(2);
    Look(kStand, kStand + glm::vec3(0, -1, 1));
}

kiln::ArSession& TouchTest::session() {
    return engine().GetService<kiln::ArSession>();
}

kiln::SimulatedPhone& TouchTest::hand() {
    return engine().GetService<kiln::DeviceSensors>().phone();
}

kiln::Camera& TouchTest::mainCamera() {
    return *engine().GetService<kiln::Renderer>().mainCamera();
}

ToolDesk& TouchTest::desk() {
    return *hub().toolDeskScript;
}

glm::vec3 TouchTest::Eye() {
    return mainCamera().transform().position();
}

float TouchTest::ScreenHeight() {
    return static_cast<float>(engine().screen().height());
}

glm::vec2 TouchTest::Middle() {
    return {static_cast<float>(engine().screen().width()) / 2, ScreenHeight() / 2};
}

void TouchTest::Look(glm::vec3 eye, glm::vec3 target) {
    const glm::vec3 way = glm::normalize(target - eye);
    const float yaw = std::atan2(way.x, way.z) * kiln::kRad2Deg;
    const float pitch = -std::asin(way.y) * kiln::kRad2Deg;
    PhoneMotion::Place(hand(), eye, yaw, pitch);
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        if (glm::distance(Eye(), eye) < 1e-4f &&
            glm::dot(mainCamera().transform().forward(), way) > 0.99999f) {
            return;
        }
    }
    ADD_FAILURE() << "the camera never followed the phone";
}

void TouchTest::LookFrom(glm::vec3 target, glm::vec3 from, float distance) {
    Look(target + glm::normalize(from - target) * distance, target);
}

void TouchTest::HoldStill() {
    // Frames this long return the lag and the sway in one go, and the phone's readings come to rest.
    Frames(2, 1.0f / 3.0f);
}

std::optional<kiln::RaycastHit> TouchTest::Aimed(std::optional<glm::vec2> at) {
    const kiln::Ray ray = mainCamera().ScreenPointToRay(at.value_or(Middle()));
    kiln::RaycastHit hit;
    if (!engine().GetService<kiln::PhysicsWorld>().Raycast(
            ray.origin, ray.direction, kiln::PhysicsWorld::kUnlimited,
            engine().layers().GetMask({"ARMesh", "ToolDesk", "Equipment", "CursedItem"}), &hit)) {
        return std::nullopt;
    }
    return hit;
}

void TouchTest::Reach(float reach) {
    for (int i = 0; i < 4; ++i) {
        const std::optional<kiln::RaycastHit> hit = Aimed();
        ASSERT_TRUE(hit);
        if (hit->distance >= reach && hit->distance - reach < 1e-5f) {
            return;
        }
        const glm::vec3 forward = mainCamera().transform().forward();
        // Rounding can leave the hit a hair short of the reach; aim a hair beyond it.
        const glm::vec3 eye = Eye() - forward * (reach - hit->distance + 2e-6f);
        Look(eye, eye + forward);
    }
    ADD_FAILURE() << "the aim never settled at " << reach << " m";
}

void TouchTest::Touch(glm::vec2 from, glm::vec2 moved, float hold, float step) {
    auto& touches = engine().GetService<kiln::TouchInput>();
    touches.Press(0, from);
    Frames(1);
    // Each frame a finger is down adds its time to the hold, the lift's frame included.
    float left = hold;
    while (left > step * 1.5f) {
        Frames(1, step);
        left -= step;
    }
    touches.Release(0, from + moved);
    Frames(1, left);
}

void TouchTest::Tap(glm::vec2 at) {
    Touch(at, {0, 0}, 1.0f / 60.0f);
}

void TouchTest::Tap() {
    Tap(Middle());
}

Equipment& TouchTest::Item(const std::string& name) {
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
        if (auto* item = object->GetComponent<Equipment>(); item != nullptr && object->name() == name) {
            return *item;
        }
    }
    throw std::runtime_error("no bought item named " + name);
}

void TouchTest::PickUp(Equipment& item, float distance) {
    // From the front of the desk every item, the lower shelf's too, is in sight, and the monitor's
    // canvas, which takes the touches that land on it, stays out of the way. A person taps the middle of
    // what they see, not the point it stands on, which a neighbour's edge may hide.
    glm::vec3 middle = item.transform().position();
    if (const kiln::BoxCollider* solid = item.colliders.empty() ? nullptr : item.colliders.front().get()) {
        middle = item.transform().TransformPoint(solid->center());
    }
    LookFrom(middle, kDeskFront, distance);
    Tap();
}

bool TouchTest::Held(const Equipment& item) {
    return hub().heldEquipment.get() == &item;
}

bool TouchTest::Refused(const std::string& text) {
    const NotificationsOverlay& banners = *hub().popupScript;
    return banners.timeToDisplayError > 0 && banners.errorText->text().find(text) != std::string::npos;
}

void TouchTest::ClearBanner() {
    hub().popupScript->timeToDisplayError = 0;
    hub().popupScript->errorText->SetText("");
}

}  // namespace wispdeck::testing
