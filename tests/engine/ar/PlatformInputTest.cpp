/*
 * Checks the inputs the AR session provides by itself: its own touches, kept apart from the
 * engine's TouchInput, and the last known location, which depends on the device's location service
 * and on permissions.
 */
#include <gtest/gtest.h>

#include "engine/device/Permissions.h"
#include "engine/input/TouchInput.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class PlatformInputTest : public ArTest {};

TEST_F(PlatformInputTest, TheSdksTouchesAreItsOwnBesideTheEngines) {
    TouchInput& engineTouches = engine().Install(std::make_unique<TouchInput>());
    session().input().Press(3, {10, 20});
    RunFrames(1, kFrame);
    ASSERT_EQ(session().input().touchCount(), 1);
    // 3 identifies the touch to Press and Release, while GetTouch takes a position in the list,
    // here 0.
    EXPECT_EQ(session().input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(engineTouches.touchCount(), 0);
    session().input().Release(3, {12, 20});
    RunFrames(1, kFrame);
    EXPECT_EQ(session().input().GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and is gone in the next.
    RunFrames(1, kFrame);
    EXPECT_EQ(session().input().touchCount(), 0);
}

TEST_F(PlatformInputTest, TheLastKnownLocationNeedsTheLocationAndItsPermission) {
    // Read before Permissions is installed: without that service the location is open, and
    // installing it below brings the permission into force.
    const std::optional<LocationInfo> open = session().lastKnownLocation();
    ASSERT_TRUE(open);
    const LocationService& device = engine().GetService<DeviceSensors>().location();
    EXPECT_DOUBLE_EQ(open->latitude, device.latitude());
    EXPECT_DOUBLE_EQ(open->longitude, device.longitude());
    EXPECT_GT(open->timestamp, 1.7e9) << "stamped with the device's clock";

    auto& permissions = engine().Install(std::make_unique<Permissions>(engine()));
    EXPECT_FALSE(session().lastKnownLocation()) << "not permitted";
    permissions.RequestUserPermission(Permissions::kFineLocation);
    RunFrames(1, kFrame);
    EXPECT_TRUE(session().lastKnownLocation());
    engine().GetService<DeviceSensors>().location().SetEnabledByUser(false);
    EXPECT_FALSE(session().lastKnownLocation()) << "switched off by the user";
}

}  // namespace
}  // namespace kiln::testing
