#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/ar/ArAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Waypoint.h"
#include "state/TimeManager.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

TEST(WaypointGrowth, WalkingThePhoneAfterPlacingTheDeskGrowsNodesOnTheScannedFloor) {
    kiln::testing::TempFolder folder;
    const std::string scriptFile = (folder / "walk.script").string();
    ASSERT_TRUE(kiln::Files::WriteText(
        scriptFile,
        "wait 0.5\npress AgreeToPolicies\nwait 0.5\npress TutorialNo\nwait 0.5\npress ClaimReward\nwait 0.5\n"
        "press close\nwait 0.5\nexpect-screen none\n"
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\ntap 135 250\nwait 0.5\nexpect-screen default\n"
        // Looking round at the floor, then along the free floor between the sofa, the table and the TV.
        "turn 0 -15 0.5\nturn 360 0 4\n"
        "walk -1.5 0 0 1.5\nwait 0.5\nwalk 0 0 1.4 1.5\nwait 0.5\nturn 180 0 2\nwalk 3.4 0 0 3\nwait 0.5\n"
        "walk 0 0 -1.8 2\nturn 360 0 4\nwait 2\n"));
    ParsedOptions parsed = ParseOptions({"--headless", "--ntp-local", "--script", scriptFile, "--out",
                                         (folder / "out").string(), "--data-dir", (folder / "data").string(),
                                         "--window", "270x600", "--frame-time", "1/30"});
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> faults;
    std::vector<std::string> lines;
    {
        GameRun game(parsed.options);
        game.engine().log().SetConsole(false);
        const kiln::Connection heard = game.engine().log().Subscribe([&](const kiln::LogMessage& message) {
            lines.push_back(message.text);
            if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
                faults.push_back(message.text);
            }
        });
        EXPECT_EQ(game.RunHeadless(), 0) << (lines.empty() ? "" : lines.back());
        const Controller* hub = game.engine().FindObjectOfType<Controller>();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(hub->toolDeskSpawned);
        EXPECT_GE(hub->waypoints.size(), 5u);
        int masters = 0;
        int walked = 0;
        int guessed = 0;
        for (const kiln::Ref<Waypoint>& node : hub->waypoints) {
            const glm::vec3 at = node->transform().position();
            // The free floor lies at 0; the scanned surface is within a quarter of a 5 cm voxel of it.
            EXPECT_NEAR(node->floor.y, 0, 0.02f) << "the node at " << at.x << ", " << at.y << ", " << at.z;
            EXPECT_EQ(node->floor.x, at.x);
            EXPECT_EQ(node->floor.z, at.z);
            masters += node->isMaster ? 1 : 0;
            // A master is held in the room by its anchor; the others hang under it.
            EXPECT_EQ(node->gameObject().GetComponents<kiln::ArAnchor>().size(), node->isMaster ? 1u : 0u);
            walked += at.y == 1.4f ? 1 : 0;                 // made at the camera, held at its height
            guessed += std::abs(at.y - 1) < 0.02f ? 1 : 0;  // a metre above a probed spot
        }
        EXPECT_GE(walked, 3);
        EXPECT_GE(guessed, 1);
        EXPECT_EQ(masters, 1);
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
}

}  // namespace
}  // namespace wispdeck
