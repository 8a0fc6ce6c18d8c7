/*
 * Checks how the scene's Location component answers a granted and a denied location permission.
 * Each test lets 90 frames pass and then compares the component's token with the device's location
 * service, both reached through the same engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device/Permissions.h"
#include "engine/input/DeviceSensors.h"
#include "state/Location.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

class LocationScene : public GameSceneTest {
protected:
    Location& location() {
        // Looked up afresh on each call. A missing component throws, since an ASSERT cannot end a
        // function that returns a value.
        kiln::GameObject* manager = engine().Find("GameManager");
        Location* found = manager == nullptr ? nullptr : manager->GetComponent<Location>();
        if (found == nullptr) {
            throw std::runtime_error("no Location on the game manager");
        }
        return *found;
    }
};

TEST_F(LocationScene, ALocationGrantedAtTheGamesRequestsCountsInTheSameRun) {
    Frames(90);
    const kiln::LocationService& service = engine().GetService<kiln::DeviceSensors>().location();
    EXPECT_EQ(service.status(), kiln::LocationServiceStatus::Running);
    EXPECT_EQ(location().token, Location::CellToken(service.latitude(), service.longitude()));
    EXPECT_EQ(hub().locationScript, kiln::Ref<Location>(location()));
    EXPECT_EQ(location().controlScript, kiln::Ref<Controller>(hub()));
}

TEST_F(LocationScene, ADeniedLocationLeavesTheTokenUnsetAndTheServiceStopped) {
    // The answer has to be in place before the frames in which the game asks for the permission.
    engine().GetService<kiln::Permissions>().SetScriptAnswer(kiln::Permissions::kFineLocation, false);
    Frames(90);
    EXPECT_EQ(location().token, "NONE");
    EXPECT_EQ(engine().GetService<kiln::DeviceSensors>().location().status(),
              kiln::LocationServiceStatus::Stopped);
}

}  // namespace
}  // namespace wispdeck::testing
