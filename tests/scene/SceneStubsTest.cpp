/*
 * Checks the starting values of several scene components and a few of their small rules: how an
 * item resets, measures its movement and darkens a colour, and how a guesser removes itself.
 * Components are built as plain values where no engine object is needed; otherwise they are
 * attached to one, and the guesser also gets a frame in which its removal takes effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "scene/Equipment.h"
#include "scene/GhostEntity.h"
#include "scene/GhostEntityAnimator.h"
#include "scene/GhostInteraction.h"
#include "scene/ToolDeskCursor.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class SceneStubsTest : public kiln::testing::KilnTest {};

TEST_F(SceneStubsTest, RecordsStartFromTheirConstructionDefaults) {
    const Equipment item;
    EXPECT_EQ(item.inkTiltX, -90);
    EXPECT_EQ(item.timeTillSettle, 1);
    EXPECT_EQ(item.noisesMade, 1);
    EXPECT_FALSE(item.onDesk);

    const GhostEntity ghost;
    EXPECT_EQ(ghost.speed, 1);
    EXPECT_TRUE(ghost.gone) << "hidden until it is shown";
    EXPECT_TRUE(ghost.myMaterials.empty());

    const GhostEntityAnimator look;
    EXPECT_EQ(look.timeTillCutoffOffsetChange, 0.075f);
    EXPECT_EQ(look.currentCutoffOffset, 0.8f);
    EXPECT_EQ(look.timeTillScaleChange, 0.1f);
    EXPECT_EQ(look.currentScale, 2);
    EXPECT_EQ(look.visibility, 0);
    EXPECT_EQ(look.maxVisibility, 1);

    const ToolDeskCursor cursor;
    EXPECT_EQ(cursor.planeMeshSize, 10);
    EXPECT_FALSE(cursor.appliedDeskId.has_value());
    EXPECT_FALSE(cursor.valid);

    EXPECT_EQ(Waypoint().timeTillUpdate, 0) << "a new node refreshes on its first frame";
    EXPECT_EQ(GhostInteraction().prevWaypointAmount, 0);
}

// A reset sets the settle time to 1, or to 0 when motion is set. The second reset runs on the same
// item, whose time is 1 by then, so the 0 must come from the reset itself.
TEST_F(SceneStubsTest, AKnockedItemSettlesFreelyExceptAMotionSensor) {
    Equipment item;
    item.onDesk = true;
    item.noisesMade = 4;
    item.timeTillSettle = 0;
    item.ResetVariables();
    EXPECT_FALSE(item.onDesk);
    EXPECT_EQ(item.noisesMade, 1);
    EXPECT_EQ(item.timeTillSettle, 1);

    item.motion = true;
    item.ResetVariables();
    EXPECT_EQ(item.timeTillSettle, 0);
}

TEST_F(SceneStubsTest, MovementSumsTheSquaredSpeedsAndIsZeroWithoutABody) {
    engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
    kiln::GameObject& object = engine().CreateObject("Item");
    Equipment& item = object.AddComponent<Equipment>();
    // No body is assigned to rb yet, so the result is 0 instead of a read through an empty
    // reference.
    EXPECT_EQ(item.GetMovement(), 0);

    kiln::Rigidbody& body = object.AddComponent<kiln::Rigidbody>();
    item.rb = body;
    body.SetVelocity({1, 2, 0});
    body.SetAngularVelocity({0, 0, 3});
    // Linear 1 + 4 plus angular 9 gives 14; no square root is taken.
    EXPECT_FLOAT_EQ(item.GetMovement(), 1 + 4 + 9);
}

TEST_F(SceneStubsTest, ADarkerColourLosesTheAmountOnEachChannelStopsAtBlackAndIsOpaque) {
    // Red is 1 - 0.9 = 0.1, green would be 0.5 - 0.9 = -0.4 and is held at 0, and the alpha of 0.2
    // is replaced by 1.
    const kiln::Color dark = Equipment::GetDarkerColor({1, 0.5f, 0.95f, 0.2f}, 0.9f);
    EXPECT_FLOAT_EQ(dark.r, 0.1f);
    EXPECT_FLOAT_EQ(dark.g, 0);
    EXPECT_FLOAT_EQ(dark.b, 0.05f);
    EXPECT_EQ(dark.a, 1);
}

TEST_F(SceneStubsTest, AGuesserRemovesItselfOnceMade) {
    kiln::GameObject& object = engine().CreateObject("Guesser");
    object.AddComponent<WaypointGuesser>();
    // The Ref turns false once its object is destroyed, where the plain reference would dangle.
    const kiln::Ref<kiln::GameObject> guesser = object;
    RunFrames(1);
    EXPECT_FALSE(guesser);
    EXPECT_EQ(engine().Find("Guesser"), nullptr);
}

}  // namespace
}  // namespace wispdeck
