/*
 * Checks how one equipment item changes state between anchored, held, returned and free, using a
 * small hand-built world from EquipmentHandlingWorld. Each test spawns an item, forces its flags,
 * parent and body into a known state, and then lets frames run so the item's own update can react.
 * The results are read back from the transform, the rigid body and the number of "Holder" objects.
 * RemoveAnchor comes before a test moves or re-parents an anchored item by hand, so that the item
 * is no longer under its holder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/ar/ArAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scene/Equipment.h"
#include "tests/scenes/EquipmentHandlingTest.h"

namespace wispdeck::testing {
namespace {

class EquipmentAnchorTest : public EquipmentHandlingWorld {
protected:
    // Compares world poses to within 1e-4. The absolute value of the dot product is taken because
    // q and -q describe the same rotation, so a result of -1 is as good a match as 1.
    static void ExpectPose(const kiln::Transform& transform, glm::vec3 position, glm::quat rotation) {
        const glm::vec3 at = transform.position();
        EXPECT_NEAR(at.x, position.x, 1e-4f);
        EXPECT_NEAR(at.y, position.y, 1e-4f);
        EXPECT_NEAR(at.z, position.z, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(transform.rotation(), rotation)), 1.0f, 1e-4f);
    }

    // True only if every box is enabled. An item with an empty collider list also gives true, so
    // the held test's false expectation needs at least one collider.
    static bool CollidersOn(const Equipment& item) {
        return std::all_of(item.colliders.begin(), item.colliders.end(),
                           [](const kiln::Ref<kiln::BoxCollider>& box) { return box->enabled(); });
    }
};

TEST_F(EquipmentAnchorTest, AnItemHangsUnderOneAnchoredHolderAtItsOwnPoseUntilTheAnchorIsRemoved) {
    const glm::quat turned = kiln::AngleAxis(35.0f, glm::vec3(0, 1, 0));
    Equipment& item = Spawn("EMF", {0.4f, 1.1f, 2}, turned);
    // Off its spawn point, as a placed item is.
    item.pickedUp = true;
    item.onDesk = false;
    item.transform().SetPositionAndRotation({0.5f, 0.9f, 2.5f}, kiln::AngleAxis(80.0f, glm::vec3(1, 0, 0)));
    // The expected pose is read back after the move, so the later checks compare against what the
    // transform really holds, not the literals above.
    const glm::vec3 pose = item.transform().position();
    const glm::quat rotation = item.transform().rotation();

    // Anchoring twice replaces the first holder rather than nesting the item under two.
    item.CreateAnchor();
    item.CreateAnchor();
    // The holders are counted only after a frame has run, which gives the replaced one time to go.
    Frames(1);
    // An ASSERT, because the next line dereferences the anchor and the test must stop here if it
    // is empty.
    ASSERT_TRUE(item.myAnchor);
    kiln::GameObject& holder = *item.myAnchor;
    EXPECT_EQ(holder.name(), "Holder");
    EXPECT_EQ(item.transform().parent(), &holder.transform());
    EXPECT_NE(holder.GetComponent<kiln::ArAnchor>(), nullptr);
    ExpectPose(holder.transform(), pose, rotation);
    ExpectPose(item.transform(), pose, rotation);
    EXPECT_EQ(Count("Holder"), 1u);

    item.RemoveAnchor();
    Frames(1);
    EXPECT_FALSE(item.myAnchor);
    EXPECT_EQ(item.transform().parent(), nullptr);
    // Losing the parent must not shift the item: its world pose is the same with and without the
    // holder.
    ExpectPose(item.transform(), pose, rotation);
    EXPECT_EQ(Count("Holder"), 0u);
    // Nothing to remove is no fault.
    item.RemoveAnchor();
    Frames(1);
    EXPECT_EQ(Count("EMF"), 1u);
}

TEST_F(EquipmentAnchorTest, ReturningToTheDeskRestoresTheCreationPoseAndDropsTripodAndFeed) {
    const glm::quat turned = kiln::AngleAxis(-20.0f, glm::vec3(0, 1, 0));
    Equipment& item = Spawn("LiveCamera", {1, 0.8f, 1.5f}, turned);
    item.startPos = {1, 0.8f, 1.5f};
    // The start rotation is kept as Euler angles, while the final check compares with the
    // quaternion. The return therefore has to convert the angles back to the same 20 degree turn.
    item.startRot = item.transform().eulerAngles();
    item.pickedUp = true;
    item.onDesk = false;
    item.timeTillSettle = 1;
    item.RemoveAnchor();
    item.transform().SetPositionAndRotation({-2, 0.1f, 4}, glm::quat(1, 0, 0, 0));
    // This reference is held apart from the item's own, so the test can tell the stand being
    // destroyed from the item merely forgetting it.
    const kiln::Ref<kiln::GameObject> tripod = engine().CreateObject("Stand");
    item.myTripod = tripod;
    hub().placedCameras.emplace_back(item);

    item.ReturnToDesk();
    Frames(1);
    EXPECT_TRUE(item.onDesk);
    EXPECT_FALSE(item.pickedUp);
    EXPECT_FLOAT_EQ(item.timeTillSettle, 0);
    EXPECT_FALSE(tripod);
    EXPECT_FALSE(item.myTripod);
    EXPECT_TRUE(hub().placedCameras.empty());
    ExpectPose(item.transform(), {1, 0.8f, 1.5f}, turned);
    ASSERT_TRUE(item.myAnchor);
    EXPECT_EQ(item.transform().parent(), &item.myAnchor->transform());
    EXPECT_EQ(Count("Holder"), 1u);
}

TEST_F(EquipmentAnchorTest, AHeldItemSitsStillInTheHandWithItsCollidersOffAndFreeAgainOnRelease) {
    Equipment& item = Spawn("Compass", {0, 1, 2});
    kiln::Rigidbody& body = *item.rb;
    item.RemoveAnchor();
    item.transform().SetParent(&hub().itemHolder->transform(), false);
    // A deliberately wrong offset and tilt in the hand: the exact zero pose expected later can
    // then only come from the frame that runs while the item is held.
    item.transform().SetLocalPositionAndRotation({0.2f, 0.1f, 0.05f},
                                                 kiln::AngleAxis(30.0f, glm::vec3(0, 0, 1)));
    body.SetFrozen(false);
    body.SetUseGravity(false);
    body.SetVelocity({1, 2, 3});
    item.onDesk = true;
    item.noisesMade = 4;
    item.timeTillSettle = 0.7f;
    // Hanging under the item holder is not enough to be held; that depends on the hub's
    // heldEquipment, set next.
    EXPECT_FALSE(item.IsHeld());

    hub().heldEquipment = item;
    EXPECT_TRUE(item.IsHeld());
    Frames(1);
    EXPECT_TRUE(body.frozen());
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0));
    EXPECT_FALSE(CollidersOn(item));
    EXPECT_EQ(item.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(item.transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(item.onDesk);
    // Started at 4, so the 1 shows the count being set to a fixed value while held, not merely
    // left alone.
    EXPECT_EQ(item.noisesMade, 1);
    EXPECT_FLOAT_EQ(item.timeTillSettle, 0);

    hub().heldEquipment = nullptr;
    Frames(1);
    EXPECT_FALSE(item.IsHeld());
    EXPECT_TRUE(CollidersOn(item));
}

// The extra pull is a fixed amount a frame: an item in the air gains 0.03 m/s a frame at any frame rate.
TEST_F(EquipmentAnchorTest, TheExtraPullOfAFreeItemGrowsByFrameNotByTime) {
    for (const float frameTime : {1.0f / 20, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(frameTime);
        Equipment& item = Spawn("Bell", {0, 30, 5});
        item.RemoveAnchor();
        item.pickedUp = true;
        item.onDesk = false;
        item.gravity = true;
        kiln::Rigidbody& body = *item.rb;
        // With the engine's own gravity off and the velocity zeroed, the extra pull is the only
        // thing that changes the speed.
        body.SetUseGravity(false);
        body.SetFrozen(false);
        body.SetVelocity(glm::vec3(0));
        // Ten frames at 0.03 give 0.3 m/s in each round, though they last 0.5 s at 20 frames a
        // second and only about 0.07 s at 144. A pull scaled by time would give different speeds.
        Frames(10, frameTime);
        EXPECT_NEAR(body.velocity().y, -0.3f, 1e-4f);
        item.gravity = false;
        const float before = body.velocity().y;
        // With the flag off the speed must hold, neither growing further nor being reset.
        Frames(3, frameTime);
        EXPECT_NEAR(body.velocity().y, before, 1e-4f);
        engine().Destroy(item.gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace wispdeck::testing
