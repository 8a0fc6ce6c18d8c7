/*
 * Checks what an item does by itself from frame to frame: at its creation, while its timers run
 * down, and in the tutorial. The tests write fields straight onto an item, step frames of a chosen
 * length, then read back its fields, its pose and its marker objects. Spawn has already run an
 * item's first frame when it returns, while Make has not, so the creation test calls Make to see
 * the values from before that frame. The tutorial flag is static and outlives a test, so the test
 * that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ar/ArAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "phone/Tutorial.h"
#include "scene/Equipment.h"
#include "tests/scenes/EquipmentHandlingTest.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class EquipmentRoutineTest : public EquipmentHandlingWorld {
protected:
    // Parented without keeping the world pose, so the marker sits at the item's own position and
    // moves with it.
    kiln::GameObject& Marker(Equipment& item, const char* name) {
        kiln::GameObject& marker = engine().CreateObject(name);
        marker.transform().SetParent(&item.transform(), false);
        return marker;
    }
};

TEST_F(EquipmentRoutineTest, AtCreationAnItemFindsTheHubTakesItsPoseAnchorsAndFollowsItsSpawnPoint) {
    const glm::vec3 at{0.5f, 0.8f, 2};
    const glm::quat turned = kiln::AngleAxis(40.0f, glm::vec3(0, 1, 0));
    kiln::GameObject& point = engine().CreateObject("Spawn");
    point.transform().SetPositionAndRotation(at, turned);
    Equipment& item = Must(Make("EMF", at, turned).GetComponent<Equipment>());
    item.mySpawn = point;
    // Read before the first frame, because that frame lowers the centre of mass by 0.01 and the
    // check further down needs the old value.
    const glm::vec3 centre = item.rb->centerOfMass();
    EXPECT_FLOAT_EQ(item.timeTillSettle, 1);
    EXPECT_EQ(item.noisesMade, 1);
    Frames(1, kFrame);

    EXPECT_EQ(item.controlScript, kiln::Ref<Controller>(hub()));
    EXPECT_EQ(item._camera, kiln::Ref<kiln::Camera>(camera()));
    EXPECT_EQ(item.startPos, at);
    EXPECT_NEAR(glm::distance(item.startRot, glm::vec3(0, 40, 0)), 0, 1e-3f);
    EXPECT_TRUE(item.onDesk);
    EXPECT_FALSE(item.pickedUp);
    EXPECT_FLOAT_EQ(item.timeTillSettle, 0);
    EXPECT_NEAR(glm::distance(item.rb->centerOfMass(), centre + glm::vec3(0, -0.01f, 0)), 0, 1e-6f);
    ASSERT_TRUE(item.myAnchor);
    EXPECT_EQ(item.transform().parent(), &item.myAnchor->transform());
    EXPECT_NE(item.myAnchor->GetComponent<kiln::ArAnchor>(), nullptr);

    // The desk moves its spawn points; an item on it goes along until it is picked up.
    const glm::vec3 moved{1, 0.9f, 2.5f};
    point.transform().SetPositionAndRotation(moved, glm::quat(1, 0, 0, 0));
    Frames(1, kFrame);
    EXPECT_NEAR(glm::distance(item.transform().position(), moved), 0, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(item.transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5f);
    // The flag alone breaks the link: the spawn point goes back to its old place, and the item has
    // to stay at the moved one.
    item.pickedUp = true;
    point.transform().SetPosition(at);
    Frames(1, kFrame);
    EXPECT_NEAR(glm::distance(item.transform().position(), moved), 0, 1e-5f);
}

TEST_F(EquipmentRoutineTest, MarkersShowWhileTheirTimesLastAndTheLevelsStopAtNothing) {
    Equipment& item = Spawn("Compass", {0, 1, 2});
    kiln::GameObject& lit = Marker(item, "Lit");
    kiln::GameObject& thrown = Marker(item, "Thrown");
    item.toolLit = lit;
    item.toolThrown = thrown;
    item.timeToKeepLit = 0.5f;
    item.timeToKeepThrown = 0.25f;
    item.cooldown = 1;
    item.emfAmount = 0.2f;
    struct Check {
        int frames;  // from the start, at 1/60 s each
        bool lit;
        bool thrown;
    };
    // Turns the running totals into steps, so the rows run 1, 13, 2, 13 and 2 frames. They lie on
    // both sides of 0.25 s (frame 15) and 0.5 s (frame 30) and avoid those two frames, where
    // rounding in the summed frame times could decide the result.
    int done = 0;
    for (const Check& check : {Check{1, true, true}, Check{14, true, true}, Check{16, true, false},
                               Check{29, true, false}, Check{31, false, false}}) {
        SCOPED_TRACE(check.frames);
        Frames(check.frames - done, kFrame);
        done = check.frames;
        EXPECT_EQ(lit.activeSelf(), check.lit);
        EXPECT_EQ(thrown.activeSelf(), check.thrown);
    }
    // Spawn's own frame ran before the cooldown was set, so just the 31 frames count: 1 - 31/60 is
    // about 0.483.
    EXPECT_NEAR(item.cooldown, 1 - 31 * kFrame, 1e-4f);
    // The 0.2 would have gone below zero within the 31 frames; it stops at exactly 0.
    EXPECT_EQ(item.emfAmount, 0);

    // An item without markers just counts down.
    Equipment& bare = Spawn("Bell", {1, 1, 2});
    bare.timeToKeepLit = 1;
    bare.timeToKeepThrown = 1;
    Frames(6, kFrame);
    EXPECT_NEAR(bare.timeToKeepLit, 1 - 6 * kFrame, 1e-4f);
}

TEST_F(EquipmentRoutineTest, TheTutorialMarkerTurnsOnlyInTheTutorial) {
    Equipment& sensor = Spawn("Motion", {0, 1, 2});
    kiln::GameObject& marker = Marker(sensor, "Target");
    sensor.tutorialDigitalTarget = marker;
    Tutorial::inTutorial = true;
    Frames(1, kFrame);
    const float start = marker.transform().localEulerAngles().y;
    // A fixed step's worth of turn each frame, whatever the frame's own length.
    Frames(5, kFrame);
    Frames(5, 1.0f / 20);
    EXPECT_TRUE(marker.activeSelf());
    // Ten frames of 100 * 0.02 = 2 degrees make 20. Scaled by frame time, the five long frames
    // would have turned it three times as far as the five short ones.
    EXPECT_NEAR(marker.transform().localEulerAngles().y, start + 10 * 100 * 0.02f, 1e-3f);
    Tutorial::inTutorial = false;
    Frames(1, kFrame);
    EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
}  // namespace wispdeck::testing
