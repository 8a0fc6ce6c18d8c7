/*
 * Checks which flat surfaces the plane manager reports as the camera looks around, and that
 * switching it off freezes its list. Each test poses the phone, runs a second of frames and looks
 * planes up by kind and height. Planes grow with what has been seen, so the order of the views
 * matters: the floor must be absent before the phone looks down.
 */
#include <gtest/gtest.h>

#include "engine/ar/ArPlane.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class PlaneTest : public ArTest {
protected:
    // Returns the first plane of the kind whose centre is within 2 cm of the height, or null,
    // which the tests also use to show that a plane is absent.
    ArPlane* PlaneOf(ArPlaneManager& planes, ArPlaneClassification kind, float height) {
        for (ArPlane* plane : planes.trackables()) {
            if (plane->classification() == kind && std::abs(plane->center().y - height) < 0.02f) {
                return plane;
            }
        }
        return nullptr;
    }
};

TEST_F(PlaneTest, TheFloorIsFoundOnlyAfterTheCameraHasSeenIt) {
    ArPlaneManager& planes = MakePlaneManager();
    int added = 0;
    const Connection counting = planes.planesChanged.AddListener(
        [&](const ArPlanesChangedEventArgs& change) { added += static_cast<int>(change.added.size()); });
    LookAt({0, 1.4f, 0}, {0, 2.6f, 2});  // up at the ceiling and the top of the TV wall
    RunUntilTracking();
    RunFrames(30, kFrame);
    EXPECT_EQ(PlaneOf(planes, ArPlaneClassification::Floor, 0), nullptr);

    LookAt({0, 1.4f, 0}, {-0.5f, 0, 1.2f});
    RunFrames(30, kFrame);
    ArPlane* floor = PlaneOf(planes, ArPlaneClassification::Floor, 0);
    ASSERT_NE(floor, nullptr);
    // The counter only adds, so it equals the current count only if no reported plane has been
    // dropped since.
    EXPECT_EQ(added, planes.trackableCount());
    EXPECT_EQ(floor->alignment(), ArPlaneAlignment::HorizontalUp);
    EXPECT_NEAR(floor->normal().y, 1.0f, 1e-5f);
    EXPECT_GE(floor->boundary().size(), 3u);
    EXPECT_GT(floor->area(), ArPlaneManager::kMinArea);
    EXPECT_LT(floor->area(), 30.0f) << "only what was seen, not the whole room";
    EXPECT_TRUE(floor->gameObject().CompareTag("ARMesh"));
    EXPECT_EQ(floor->gameObject().layer(), kArMeshLayer);

    RaycastHit hit;
    // Cast straight down at the spot the phone was looking at, against the ARMesh layer alone, so
    // the room's own shapes on other layers cannot answer for the plane.
    ASSERT_TRUE(
        physics().Raycast({-0.5f, 1.4f, 1.2f}, {0, -1, 0}, 5, engine().layers().GetMask({"ARMesh"}), &hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_EQ(hit.gameObject, &floor->gameObject());

    const float before = floor->area();
    LookAt({0, 1.4f, 0}, {1.5f, 0, 2.0f});
    RunFrames(30, kFrame);
    // The pointer from before the second view is read again: the existing plane is extended, not
    // replaced.
    EXPECT_GT(floor->area(), before) << "the plane grows with what the camera sees";
}

TEST_F(PlaneTest, TheDiningTableTopIsAPlaneAtItsHeight) {
    ArPlaneManager& planes = MakePlaneManager();
    RunUntilTracking();
    LookAt({1.0f, 1.4f, 0.5f}, {2.05f, 0.75f, 0.5f});
    RunFrames(30, kFrame);
    ArPlane* top = PlaneOf(planes, ArPlaneClassification::Table, 0.75f);
    ASSERT_NE(top, nullptr);
    EXPECT_LE(top->size().x, 1.2f + 1e-4f) << "kept within the table";
    EXPECT_LE(top->size().y, 0.8f + 1e-4f);
}

TEST_F(PlaneTest, ADisabledPlaneManagerFindsNothingAndKeepsWhatItHas) {
    ArPlaneManager& planes = MakePlaneManager();
    planes.SetEnabled(false);
    RunUntilTracking();
    LookAt({0, 1.4f, 0}, {-0.5f, 0, 1.2f});
    RunFrames(30, kFrame);
    EXPECT_EQ(planes.trackableCount(), 0);

    planes.SetEnabled(true);
    RunFrames(2, kFrame);
    ASSERT_GT(planes.trackableCount(), 0) << "what the session saw meanwhile is found once it is on";
    const int count = planes.trackableCount();
    planes.SetEnabled(false);
    // This is the view from which the table test finds the table top, so an unchanged count shows
    // that the disabled manager ignores a surface it could have added.
    LookAt({1.0f, 1.4f, 0.5f}, {2.05f, 0.75f, 0.5f});
    RunFrames(30, kFrame);
    EXPECT_EQ(planes.trackableCount(), count);
}

}  // namespace
}  // namespace kiln::testing
