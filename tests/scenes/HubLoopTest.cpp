/*
 * Drives the hub's frame loop and checks when it adds areas, a ghost and nodes. The fixture fixes
 * the clock, the camera and the desk's state so that what a test changes decides the outcome.
 * Tests then set the hub's timers directly to make an attempt or a scan due, or to put it off, and
 * run a frame to let the hub act.
 */
#include <gtest/gtest.h>

#include "engine/ar/ArPoseDriver.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/Waypoint.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The hub with its desk standing and its camera held at the origin.
class HubLoop : public GameSceneTest {
protected:
    HubLoop() {
        Frames(1);
        SkipPrompts();
        HoldClock(kNow);
        // The pose driver goes off before the camera is placed, otherwise it could move the camera
        // away from the origin again.
        hub().poseTrack->SetEnabled(false);
        hub().activeCamera->transform().SetPosition(glm::vec3(0));
        hub().toolDeskSpawned = true;
        // This is measured against the held clock, so it has to use the same kNow: the grace
        // period has then been over for one tick.
        hub().timeDeskPlaced = kNow - Controller::kAreaGrace - 1;  // every attempt passes its chance
    }

    // Nodes at the camera, so the loop grows none of its own.
    void AddNodes(int count) {
        for (int i = 0; i < count; ++i) {
            kiln::GameObject& node = engine().CreateObject("Fixture node");
            hub().waypoints.emplace_back(node.AddComponent<Waypoint>());
        }
    }

    kiln::Ref<GhostInteraction> AddArea(glm::vec3 at) {
        kiln::GameObject& area = engine().CreateObject("Fixture area");
        area.transform().SetPosition(at);
        kiln::Ref<GhostInteraction> script = area.AddComponent<GhostInteraction>();
        hub().ghostAreas.push_back(script);
        return script;
    }

    void Attempts(int count) {
        for (int i = 0; i < count; ++i) {
            // Zeroing the timer before each frame makes an attempt due in every one of them, with
            // no waiting in between.
            hub().timeTillAreaSpawnAttempt = 0;
            Frames(1);
        }
    }

    static constexpr std::int64_t kNow = 40'000'000'000'000'000;
};

TEST_F(HubLoop, NineteenNodesHoldOneAreaAndFortyHoldThree) {
    struct Case {
        int nodes;
        std::size_t areas;
    };
    for (const Case& c : {Case{19, 1}, Case{40, 3}}) {
        // Adds just the difference, since the nodes and areas of the first case stay: 19 new
        // nodes, then 40 - 19 = 21 more. The second case therefore goes from one area to three,
        // and ten attempts are enough to show that it stops there.
        AddNodes(c.nodes - static_cast<int>(hub().waypoints.size()));
        Attempts(10);
        EXPECT_EQ(hub().ghostAreas.size(), c.areas) << c.nodes << " nodes";
        EXPECT_EQ(hub().waypoints.size(), static_cast<std::size_t>(c.nodes));
        EXPECT_EQ(engine().FindGameObjectsWithTag("GhostEntity").size(), 1u);
        EXPECT_TRUE(hub().ghostScript);
    }
}

TEST_F(HubLoop, WithoutNodesNoAreaAndNoGhostAppear) {
    hub().waypointPrefab = {};  // nothing grows at the camera
    Attempts(5);
    EXPECT_TRUE(hub().ghostAreas.empty());
    EXPECT_EQ(engine().FindWithTag("GhostEntity"), nullptr);
}

TEST_F(HubLoop, StandingAwayFromEveryNodeGrowsOneMasterNodeAtTheCamera) {
    Frames(1);
    ASSERT_EQ(hub().waypoints.size(), 1u);
    EXPECT_TRUE(hub().waypoints[0]->isMaster);
    EXPECT_EQ(hub().prevSpawnedWaypoint, hub().waypoints[0]);
    // The camera still stands at the new node, so further frames must not add another.
    Frames(3);
    EXPECT_EQ(hub().waypoints.size(), 1u);
    hub().activeCamera->transform().SetPosition({2, 0, 0});
    Frames(1);
    ASSERT_EQ(hub().waypoints.size(), 2u);
    EXPECT_FALSE(hub().waypoints[1]->isMaster);
    EXPECT_EQ(hub().waypoints[1]->transform().parent(), &hub().waypoints[0]->transform());
}

TEST_F(HubLoop, TheCloseAreaScanKeepsTheFirstOfEqualDistancesAndCountsTwentyMetresAsClose) {
    AddNodes(1);
    hub().timeTillAreaSpawnAttempt = 1000;  // no areas of its own
    const auto first = AddArea({0, 0, 5});
    const auto second = AddArea({5, 0, 0});
    const auto edge = AddArea({20, 0, 0});
    AddArea({20.01f, 0, 0});
    // A timer below zero makes the scan due in the next frame.
    hub().timeTillWaypointGuess = -1;
    Frames(1);
    // The first two areas both lie 5 away, and the one listed earlier wins. The one at exactly 20
    // counts as close, the one at 20.01 does not.
    EXPECT_EQ(hub().closestGhostArea, first);
    EXPECT_EQ(hub().closeGhostAreas, (std::vector<kiln::Ref<GhostInteraction>>{first, second, edge}));
}

}  // namespace
}  // namespace wispdeck::testing
