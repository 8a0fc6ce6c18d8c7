#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/AppScriptHost.h"
#include "app/InputScript.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/SimulatedPhone.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "phone/Offhand.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck::testing {

inline Offhand& OffhandOf(MainUI& phone) {
    Offhand* bar = phone.offhandUI->GetComponent<Offhand>();
    if (bar == nullptr) {
        throw std::logic_error("the phone's off-hand bar has no Offhand");
    }
    return *bar;
}

// Presses a named button of the phone the way a script does: a finger down and up over it.
inline bool PressNamed(kiln::Engine& engine, const std::string& name) {
    kiln::testing::TempFolder out;
    AppScriptHost host(
        engine, [&engine](float frameTime) { engine.Frame(frameTime); }, out.path(), nullptr);
    ScriptRunner runner(host, engine.log(), 1 / 60.0f);
    const bool ran = runner.Run(ParseInputScript("press " + name + "\n"));
    EXPECT_EQ(runner.failure(), "");
    return ran;
}

// The game scene with the phone held still (no tremor) far outside the virtual room, where the only
// scanned surface is a floor the test lays, and items made from the game's own templates.
class TripodWorld : public GameSceneTest {
protected:
    TripodWorld() {
        Frames(1);
        HoldClock(kNow);
        SkipPrompts();
        device().SetTremor(false);
        Aim(20);
        // The session tracks after a short warm-up.
        for (int i = 0; i < 120 && glm::distance(eye().position(), kStand) > 0.01f; ++i) {
            Frames(1);
        }
        EXPECT_LT(glm::distance(eye().position(), kStand), 0.01f);
    }

    kiln::SimulatedPhone& device() { return engine().GetService<kiln::DeviceSensors>().phone(); }
    kiln::Transform& eye() { return hub().activeCamera->transform(); }

    // The phone at kStand turned to these angles (pitch positive looking down, roll about its forward),
    // once the camera has followed: the session delivers poses at its own rate.
    void Aim(float pitch, float roll = 0, float yaw = 30) {
        device().Teleport(kStand, kiln::QuaternionFromEuler({pitch, yaw, roll}));
        Frames(3);
    }

    // Where the stand would go: half a metre ahead of the camera.
    glm::vec3 Spot() { return eye().position() + eye().forward() * 0.5f; }

    // A scanned floor whose top lies `depth` below `above`; one floor at a time.
    void FloorBelow(glm::vec3 above, float depth) {
        if (!floor_) {
            kiln::GameObject& floor = engine().CreateObject("TestFloor");
            floor.SetLayer(engine().layers().NameToLayer("ARMesh"));
            floor.AddComponent<kiln::BoxCollider>().SetSize({6, 1, 6});
            floor_ = floor;
        }
        floor_->transform().SetPosition({above.x, above.y - depth - 0.5f, above.z});
    }

    // Standing in the room, started (anchored where it stands).
    Equipment& Spawn(std::string_view name, glm::vec3 at = kStand + glm::vec3(2, 0, 0)) {
        kiln::GameObject& item = engine().Instantiate(engine().GetTemplate(name), at, glm::quat(1, 0, 0, 0));
        Frames(1);
        return *item.GetComponent<Equipment>();
    }

    // In the hand, as a pick-up leaves it: off its anchor, under the holder at its origin.
    Equipment& Hold(Equipment& item) {
        item.RemoveAnchor();
        item.transform().SetParent(&hub().itemHolder->transform(), false);
        item.transform().SetLocalPosition(glm::vec3(0));
        item.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        hub().heldEquipment = item;
        return item;
    }
    Equipment& Hold(std::string_view name) { return Hold(Spawn(name)); }

    Offhand& offhand() { return OffhandOf(phone()); }

    static constexpr std::int64_t kNow = 40'000'000'000'000'000;
    static constexpr glm::vec3 kStand{100, 50, 100};

private:
    kiln::Ref<kiln::GameObject> floor_;
};

}  // namespace wispdeck::testing
