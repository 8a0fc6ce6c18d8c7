/*
 * Drops guessers on a boxed floor and checks where they leave a waypoint. A guesser casts down
 * from four probes, compares the hit distances, looks at the spacing to the nodes its hub already
 * lists, and then has the hub spawn a node or does nothing; in both cases it removes itself within
 * the frame. The hub is shared state: its waypoint list is both what the spacing is measured
 * against and where the tests look for the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Controller.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// A scanned floor whose top lies at y = 0 under x and z in [-10, 10], and a hub that only holds the graph.
class WaypointGuesserTest : public kiln::testing::KilnTest {
protected:
    WaypointGuesserTest() {
        engine().layers().SetName(kMeshLayer, "ARMesh");
        engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        // A box 1 m high centred at -0.5 has its top at y = 0, so a probe 1 m above a spot on the
        // bare floor hits at 1 m.
        Box({0, -0.5f, 0}, {20, 1, 20});
        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        // The hub is disabled before a frame runs, so that its own update cannot add nodes to the
        // list the tests count.
        hub_->SetEnabled(false);
        hub_->distanceBetweenWaypoints = 1.5f;
        hub_->distanceBetweenMasterWaypoints = 10;
        engine().RegisterTemplate("Test/node", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& node = scene.engine().CreateObject("Waypoint");
            node.AddComponent<Waypoint>();
            return node;
        });
        hub_->waypointPrefab = engine().GetTemplate("Test/node");
    }

    // The layer is set on every box because the casts look for the scanned mesh; the height of a
    // step is center.y + size.y / 2.
    void Box(glm::vec3 center, glm::vec3 size) {
        kiln::GameObject& box = engine().CreateObject("Box");
        box.SetLayer(kMeshLayer);
        box.transform().SetPosition(center);
        box.AddComponent<kiln::BoxCollider>().SetSize(size);
    }

    // A guesser dropped at `spot` as the hub drops one: probes 1 m up, 0.3 m out on z (top, bottom) and x.
    kiln::Ref<WaypointGuesser> Guesser(glm::vec3 spot) {
        kiln::GameObject& object = engine().CreateObject("WaypointGuesser");
        object.transform().SetPosition(spot);
        kiln::Ref<WaypointGuesser> guesser = object.AddComponent<WaypointGuesser>();
        const auto probe = [&](glm::vec3 at) {
            kiln::GameObject& point = engine().CreateObject("probe");
            // Parenting without keeping the world position, then setting the local one, makes the
            // probe an offset from the spot.
            point.transform().SetParent(&object.transform(), false);
            point.transform().SetLocalPosition(at);
            return kiln::Ref<kiln::Transform>(point.transform());
        };
        guesser->topCheck = probe({0, 1, 0.3f});
        guesser->bottomCheck = probe({0, 1, -0.3f});
        guesser->leftCheck = probe({-0.3f, 1, 0});
        guesser->rightCheck = probe({0.3f, 1, 0});
        // The guesser reaches the spacing, the prefab and the node list through this link, so it
        // has to be set before the first frame.
        guesser->controlScript = *hub_;
        return guesser;
    }

    static constexpr int kMeshLayer = 8;
    kiln::Ref<Controller> hub_;
};

TEST_F(WaypointGuesserTest, ItMakesANodeAMetreUpOnlyOverAnEvenSpotAndAlwaysRemovesItself) {
    struct Case {
        const char* name;
        glm::vec3 spot;
        std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
        bool made;
    };
    // With probes at 1 m, a step of 0.25 m gives a hit at 0.75 m and a spread of 0.25 m, which
    // passes; a step of 0.5 m gives a spread of 0.5 m, which already fails. At x = 9.8 the right
    // probe stands at 10.1, past the floor's edge at 10, and hits nothing.
    const Case cases[] = {
        {"flat floor", {0, 0, 0}, {}, true},
        {"a step of 0.25 m under one probe", {3, 0, 0}, {{{3, 0.125f, 0.3f}, {0.3f, 0.25f, 0.3f}}}, true},
        {"a step of exactly 0.5 m under one probe",
         {-3, 0, 0},
         {{{-3, 0.25f, 0.3f}, {0.3f, 0.5f, 0.3f}}},
         false},
        {"a probe over the edge", {9.8f, 0, 0}, {}, false},
    };
    for (const Case& c : cases) {
        for (const auto& [center, size] : c.boxes) {
            // Boxes stay in the world for the later cases, so the spots lie far enough apart that
            // no probe stands over another case's step.
            Box(center, size);
        }
        // Emptying the list drops the previous case's node from both the spacing check and the
        // count, although its object lives on.
        hub_->waypoints.clear();
        kiln::Ref<WaypointGuesser> guesser = Guesser(c.spot);
        RunFrames(1);
        EXPECT_FALSE(guesser) << c.name << ": the guesser is gone";
        ASSERT_EQ(hub_->waypoints.size(), c.made ? 1u : 0u) << c.name;
        if (c.made) {
            EXPECT_EQ(hub_->waypoints[0]->transform().position(), c.spot + glm::vec3(0, 1, 0)) << c.name;
            EXPECT_EQ(hub_->prevSpawnedWaypoint, hub_->waypoints[0]) << c.name;
            // The step covers z from 0.15 to 0.45 only, so the floor straight below the node is
            // still the spot itself.
            EXPECT_EQ(hub_->waypoints[0]->floor, c.spot) << c.name;
        }
    }
}

TEST_F(WaypointGuesserTest, TheSpreadIsBetweenTheShortestAndTheLongestOfTheFourHits) {
    Box({0.5f, 0.2f, 0}, {0.2f, 0.4f, 0.2f});      // under the right probe: a hit at 0.6 m
    Box({0.2f, 0.1f, -0.3f}, {0.2f, 0.2f, 0.2f});  // under the bottom probe: 0.8 m
    kiln::Ref<WaypointGuesser> guesser = Guesser({0.2f, 0, 0});
    guesser->SetEnabled(false);  // decided by hand here
    guesser->ValidPlacement();
    EXPECT_TRUE(guesser->valid) << "1, 0.8, 1 and 0.6 m spread by 0.4 m";
    // The shortest hit now comes from the top probe and the longest from the left one, 0.55 m
    // apart. A comparison that left out the first cast would see at most 1 - 0.6 = 0.4 m and pass.
    Box({0.2f, 0.275f, 0.3f}, {0.2f, 0.55f, 0.2f});  // under the top probe, the first cast: 0.45 m
    guesser->ValidPlacement();
    EXPECT_FALSE(guesser->valid) << "0.45 against the left probe's 1 m";
    // The three probes that remain spread by only 0.4 m, so the refusal can come only from the
    // missing one.
    guesser->topCheck = nullptr;
    guesser->ValidPlacement();
    EXPECT_FALSE(guesser->valid) << "a missing probe finds nothing";
}

TEST_F(WaypointGuesserTest, ANodeStrictlyNearerThanTheSpacingStopsItAndOneExactlyThereDoesNot) {
    hub_->waypoints.clear();
    hub_->SpawnWaypoint({0, 1, 0});
    ASSERT_EQ(hub_->waypoints.size(), 1u);
    // 1.5 m from the spot of the node's own guesser would have been: (0, 0, 0) against a node at (0, 1, 0)
    // is 1 m, (1.118, 0, 0) is exactly 1.5 m.
    kiln::Ref<WaypointGuesser> near = Guesser({0.5f, 0, 0});
    // The node is sqrt(0.25 + 1) = 1.118 m from the spot, inside the 1.5 m spacing, so the even
    // floor alone is not enough.
    RunFrames(1);
    EXPECT_FALSE(near);
    EXPECT_EQ(hub_->waypoints.size(), 1u);

    // Moving the node to the origin leaves a distance of 1.5 m along x alone, which a float holds
    // exactly, so the boundary is tested without rounding.
    hub_->waypoints[0]->transform().SetPosition({0, 0, 0});
    Guesser({1.5f, 0, 0});
    RunFrames(1);
    ASSERT_EQ(hub_->waypoints.size(), 2u) << "exactly at the spacing it goes on";
    EXPECT_EQ(hub_->waypoints[1]->transform().position(), glm::vec3(1.5f, 1, 0));
}

}  // namespace
}  // namespace wispdeck
