/*
 * Follows AR anchors through their life in a simulated session: joining and leaving the tracked
 * set, holding their pose while tracking is lost, and moving when the session's pose jumps. Most
 * tests first run frames until tracking starts, then place anchors with the Anchor helper and
 * drive the session directly. The session finds single anchors by the id they were given.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArAnchorManager.h"
#include "engine/math/Rotation.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class AnchorTest : public ArTest {
protected:
    ArAnchor& Anchor(const char* name, glm::vec3 position, float yaw = 0) {
        GameObject& object = engine().CreateObject(name);
        // The pose is set before the component is added, so the anchor starts out at its final
        // place.
        object.transform().SetPositionAndRotation(position, QuaternionFromEuler({0, yaw, 0}));
        return object.AddComponent<ArAnchor>();
    }
};

TEST_F(AnchorTest, AnchorsJoinAndLeaveTheTrackedSetWithTheirIds) {
    ArAnchorManager& manager = engine().CreateObject("Anchors").AddComponent<ArAnchorManager>();
    RunUntilTracking();
    ArAnchor& desk = Anchor("Desk", {-1, 0, 0.7f});
    ArAnchor& holder = Anchor("Holder", {0.5f, 0.4f, -1});
    EXPECT_EQ(manager.trackableCount(), 2);
    EXPECT_NE(desk.trackableId(), holder.trackableId());
    EXPECT_EQ(desk.trackableId().size(), 33u);
    EXPECT_EQ(manager.GetAnchor(holder.trackableId()), &holder);
    EXPECT_EQ(desk.trackingState(), TrackingState::Tracking);

    const std::string id = desk.trackableId();
    desk.SetEnabled(false);
    EXPECT_EQ(manager.trackableCount(), 1);
    desk.SetEnabled(true);
    EXPECT_EQ(desk.trackableId(), id) << "the same anchor comes back";

    // The count is checked after one more frame, unlike SetEnabled above, whose effect is expected
    // at once.
    engine().Destroy(holder);
    RunFrames(1, kFrame);
    EXPECT_EQ(manager.trackableCount(), 1);
    EXPECT_EQ(manager.GetAnchor(id), &desk);
}

TEST_F(AnchorTest, AnchorsKeepTheirPoseThroughAScriptedTrackingLoss) {
    RunUntilTracking();
    // The yaw of 30 degrees makes a rotation reset to identity show up in the comparisons below.
    ArAnchor& desk = Anchor("Desk", {-1, 0, 0.7f}, 30);
    const glm::vec3 position = desk.position();
    const glm::quat rotation = desk.rotation();

    session().LoseTracking(NotTrackingReason::InsufficientFeatures);
    // The phone also looks elsewhere during the loss. The pose comparisons are exact, so even a
    // tiny drift of the anchor fails.
    LookAt({1, 1.4f, 1}, {2, 0, 2});
    RunFrames(45, kFrame);
    EXPECT_EQ(desk.trackingState(), TrackingState::Limited);
    EXPECT_EQ(desk.position(), position);
    EXPECT_EQ(desk.rotation(), rotation);

    session().Relocalize(0.5);
    RunFrames(20, kFrame);
    EXPECT_EQ(desk.trackingState(), TrackingState::Tracking);
    EXPECT_EQ(desk.position(), position);
    EXPECT_EQ(desk.rotation(), rotation);
}

TEST_F(AnchorTest, PoseJumpsMoveAnchorsWithTheSessionAndScriptsMoveOne) {
    RunUntilTracking();
    ArAnchor& near = Anchor("Near", {0, 1.4f, 1});
    ArAnchor& far = Anchor("Far", {2, 0, 2});
    session().JumpPose({0.15f, 0, 0});
    // The jump adds 0.15 to x for both anchors alike, near from 0 to 0.15 and far from 2 to 2.15.
    EXPECT_LT(glm::distance(near.position(), glm::vec3(0.15f, 1.4f, 1)), 1e-5f);
    EXPECT_LT(glm::distance(far.position(), glm::vec3(2.15f, 0, 2)), 1e-5f);

    // A turn about the phone swings a far anchor further than a near one.
    session().JumpPose({0, 0, 0}, AngleAxis(10, {0, 1, 0}));
    const glm::vec3 nearBefore(0.15f, 1.4f, 1);
    const glm::vec3 farBefore(2.15f, 0, 2);
    // Under a rotation the shift grows with the distance from the pivot: for 10 degrees it is
    // about 0.17 times that distance.
    EXPECT_GT(glm::distance(far.position(), farBefore), glm::distance(near.position(), nearBefore));
    // The anchor was placed with no yaw, so its angle from identity is the turn itself.
    EXPECT_NEAR(Angle(far.rotation(), glm::quat(1, 0, 0, 0)), 10.0f, 1e-3f);

    const glm::vec3 farNow = far.position();
    ASSERT_TRUE(session().JumpAnchor(near.trackableId(), {0, 0.2f, 0}));
    // Exact equality shows that a jump of one anchor leaves the other untouched.
    EXPECT_EQ(far.position(), farNow);
    ASSERT_TRUE(session().SetAnchorTracking(far.trackableId(), TrackingState::None));
    EXPECT_EQ(far.trackingState(), TrackingState::None);
    EXPECT_EQ(near.trackingState(), TrackingState::Tracking);
    // Passing nullopt lifts the forced state, so the far anchor follows the session again.
    session().SetAnchorTracking("", std::nullopt);
    EXPECT_EQ(far.trackingState(), TrackingState::Tracking);
    EXPECT_FALSE(session().JumpAnchor("no such anchor", {1, 0, 0}));
}

}  // namespace
}  // namespace kiln::testing
