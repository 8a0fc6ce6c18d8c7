#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene/Equipment.h"
#include "scenes/SoundTemplates.h"
#include "tests/scenes/EquipmentHandlingTest.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

// A scanned floor whose top is y = 0 and a desk whose top is y = 0.8 beside it.
class EquipmentPhysicsTest : public EquipmentHandlingWorld {
protected:
    EquipmentPhysicsTest() {
        Slab("ARMesh", {0, -0.05f, 3}, {8, 0.1f, 8});
        Slab("ToolDesk", {2, 0.75f, 3}, {1.2f, 0.1f, 0.8f});
    }

    // How far below its origin the item's solid box reaches.
    static float Base(const Equipment& item) {
        const kiln::BoxCollider& box = *item.colliders.front();
        return box.center().y - box.size().y / 2;
    }

    // The ghost's knock: off the desk, loud again, shown as thrown, free and pushed.
    static void Knock(Equipment& item, glm::vec3 impulse) {
        item.noisesMade = 1;
        item.ResetVariables();
        item.timeToKeepThrown = 100;
        item.rb->SetFrozen(false);
        item.rb->AddForce(impulse, kiln::ForceMode::Impulse);
    }

    // A marker of the test's own where the template may have none.
    kiln::GameObject& ThrownMarker(Equipment& item) {
        kiln::GameObject& marker = engine().CreateObject("Thrown marker");
        marker.transform().SetParent(&item.transform(), false);
        marker.SetActive(false);
        item.toolThrown = marker;
        return marker;
    }

    std::vector<kiln::AudioSource*> Clatters() {
        std::vector<kiln::AudioSource*> sounds;
        for (kiln::AudioSource* source : engine().FindObjectsOfType<kiln::AudioSource>()) {
            if (source->gameObject().name() == SoundTemplates::kClatter) {
                sounds.push_back(source);
            }
        }
        return sounds;
    }
};

// A throw leaves nothing to settle: what lands on the desk is back on it at once, what lands on the floor
// lies there under its anchor.
TEST_F(EquipmentPhysicsTest, AThrownItemLiesAnchoredWhereItLandsOrIsBackOnTheDeskAtOnce) {
    const glm::vec3 spawn{2.3f, 0.8f, 3};
    struct Throw {
        const char* where;
        glm::vec3 from;
        bool onDesk;
        float restY;
    };
    for (const Throw& thrown :
         {Throw{"floor", {0, 0.6f, 2}, false, 0}, Throw{"desk", {1.8f, 1.1f, 3}, true, 0.8f}}) {
        SCOPED_TRACE(thrown.where);
        Equipment& item = Spawn("Compass", spawn);
        Release(item, thrown.from, {0, 0, 0.2f});
        item.gravity = true;
        Frames(180, kFrame);
        EXPECT_EQ(item.onDesk, thrown.onDesk);
        EXPECT_NEAR(item.transform().position().y + Base(item), thrown.restY, 0.02f);
        if (thrown.onDesk) {
            EXPECT_FALSE(item.pickedUp);
            EXPECT_NEAR(glm::distance(item.transform().position(), spawn), 0, 1e-4f);
        } else {
            EXPECT_GT(item.transform().position().z, thrown.from.z);
        }
        ASSERT_TRUE(item.myAnchor);
        EXPECT_EQ(item.transform().parent(), &item.myAnchor->transform());
        EXPECT_EQ(Count("Holder"), 1u);
        engine().Destroy(item.gameObject());
        Frames(1);
    }
}

TEST_F(EquipmentPhysicsTest, AnItemKnockedAboutOnTheDeskGoesBackOnlyOnceItHasSettled) {
    const glm::vec3 spawn{2.3f, 0.8f, 3};
    Equipment& item = Spawn("Compass", spawn);
    // Knocked in the air over the desk, it falls onto it, tumbles and comes to rest there.
    Release(item, {1.8f, 1.1f, 3});
    Knock(item, {0.1f, 0.3f, 0});
    float moving = 0;  // the last time the item was moving
    float elapsed = 0;
    float settleBefore = item.timeTillSettle;
    while (!item.onDesk && elapsed < 10) {
        settleBefore = item.timeTillSettle;
        Frames(1, kFrame);
        elapsed += kFrame;
        if (item.GetMovement() > 1e-4f) {
            moving = elapsed;
        }
    }
    ASSERT_TRUE(item.onDesk) << "never went back";
    // It rested against the desk all along; it went back once its settling time had run out.
    EXPECT_LE(settleBefore, 0);
    EXPECT_GE(elapsed, 1.0f);
    EXPECT_LE(elapsed, moving + 1.0f + 5 * kFrame);
    EXPECT_FALSE(item.pickedUp);
    Frames(1, kFrame);
    EXPECT_NEAR(glm::distance(item.transform().position(), spawn), 0, 1e-4f);
    EXPECT_EQ(Count("Holder"), 1u);
}

TEST_F(EquipmentPhysicsTest, ADeskItemNeverPickedUpStaysOnItsSpawnPointWhenKnockedAndShowsItAsThrown) {
    const glm::vec3 spawn{2, 0.8f, 3};
    Equipment& item = Spawn("EMF", spawn);
    const kiln::GameObject& marker = ThrownMarker(item);
    Frames(2, kFrame);
    EXPECT_FALSE(marker.activeSelf());

    Knock(item, {0.5f, 1.2f, -0.4f});
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1, kFrame);
        ASSERT_NEAR(glm::distance(item.transform().position(), spawn), 0, 1e-4f) << "frame " << frame;
    }
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FALSE(item.pickedUp);
}

TEST_F(EquipmentPhysicsTest, APlacedMotionSensorKnockedByTheGhostIsSeatedAgainOnItsPlacingRay) {
    // A scanned wall facing -z, met by the placing ray from the player's eye.
    Slab("ARMesh", {0, 1.5f, 5.05f}, {8, 3, 0.1f});
    Equipment& sensor = Spawn("Motion", {2, 0.8f, 3});
    Release(sensor, {0, 1.2f, 4.9f});
    sensor.placedOriginPosition = {0, 1.2f, 1};
    sensor.placedOriginRotation = {0, 0, 3};  // not normalised: the seat normalises it
    Frames(1, kFrame);
    const glm::vec3 seat = sensor.transform().position();
    const glm::quat turned = sensor.transform().rotation();
    EXPECT_NEAR(seat.x, 0, 1e-4f);
    EXPECT_NEAR(seat.y, 1.2f, 1e-4f);
    EXPECT_NEAR(seat.z, 5, 1e-4f);
    // It faces out of the wall, then tips 90 degrees about its own x: its up now points out of the wall.
    const glm::vec3 up = turned * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.z, -1, 1e-4f);
    EXPECT_TRUE(sensor.rb->frozen());

    sensor.timeToKeepThrown = 0;
    Knock(sensor, {1, 1, -1});
    EXPECT_FLOAT_EQ(sensor.timeTillSettle, 0);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1, kFrame);
        ASSERT_NEAR(glm::distance(sensor.transform().position(), seat), 0, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(std::abs(glm::dot(sensor.transform().rotation(), turned)), 1, 1e-4f);
    EXPECT_TRUE(sensor.rb->frozen());
    EXPECT_FLOAT_EQ(sensor.timeToKeepThrown, 0);
}

// Each drop lands from just above the floor at a steady speed, so the contact's speed is the drop's.
TEST_F(EquipmentPhysicsTest, ClattersAreHeardAboveATenthOfAMetreASecondEachQuieterThanTheLast) {
    Equipment& item = Spawn("Compass", {2, 0.8f, 3});
    Release(item, {0, 1, 2});
    item.gravity = false;
    item.rb->SetUseGravity(false);
    struct Drop {
        float speed;
        bool pickedUp;
        float volume;  // 0: no clatter
    };
    const Drop drops[] = {{0.05f, true, 0}, {0.2f, true, 1.0f / 2}, {0.2f, true, 1.0f / 3},
                          {0.09f, true, 0}, {0.3f, false, 0},       {0.3f, true, 1.0f / 4}};
    for (const Drop& drop : drops) {
        SCOPED_TRACE(::testing::Message() << drop.speed << " m/s, picked up " << drop.pickedUp);
        item.pickedUp = drop.pickedUp;
        item.rb->SetFrozen(false);
        item.transform().SetPositionAndRotation({0, 0.01f - Base(item), 2}, glm::quat(1, 0, 0, 0));
        item.rb->SetVelocity({0, -drop.speed, 0});
        std::vector<kiln::AudioSource*> heard;
        for (int step = 0; step < 40 && heard.empty(); ++step) {
            Frames(1, kFrame);
            heard = Clatters();
        }
        if (drop.volume == 0) {
            EXPECT_TRUE(heard.empty());
        } else {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_FLOAT_EQ(heard.front()->volume(), drop.volume);
            EXPECT_TRUE(heard.front()->isPlaying());
            EXPECT_NEAR(glm::distance(heard.front()->transform().position(), item.transform().position()), 0,
                        0.01f);
        }
        // Lifted clear of the floor until the last clatter has played out.
        item.transform().SetPosition({0, 0.5f, 2});
        item.rb->SetVelocity(glm::vec3(0));
        Frames(3, kFrame);
        for (int frame = 0; frame < 600 && !Clatters().empty(); ++frame) {
            Frames(1, kFrame);
        }
    }
}

}  // namespace
}  // namespace wispdeck::testing
