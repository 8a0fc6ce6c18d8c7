/*
 * Checks how waypoint nodes link up and how paths are found when a scanned wall stands between
 * them, and how the first node differs from the next. Before each test body the fixture installs
 * the services, lets a simulated phone find tracking, reveals both halves of the room and runs
 * frames until rays meet the scanned mesh or a frame limit is reached. The hub and its node
 * template come last. A test then spawns nodes through the hub, runs one frame so that they pick
 * their closest, and reads the hub's list and paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/VirtualRoom.h"
#include "engine/core/Engine.h"
#include "engine/input/DeviceSensors.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/Waypoint.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// A 10 x 10 m room made in code, split along x = 0 by a solid wall 0.2 m thick from side to side and
// floor to ceiling height, scanned from both halves; a hub that only holds the graph.
class WaypointWallTest : public kiln::testing::KilnTest {
protected:
    static constexpr int kMeshLayer = 8;

    WaypointWallTest() {
        engine().screen().SetSize(108, 240);
        // Both ray helpers look their mask up by this name, so it has to be set before the
        // scanning loop below calls them.
        engine().layers().SetName(kMeshLayer, "ARMesh");
        engine().Install(std::make_unique<kiln::DeviceSensors>(engine(), kiln::SensorSettings{}));
        physics_ = &engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        kiln::ArSessionSettings settings;
        settings.placePhoneAtStart = false;
        session_ = &engine().Install(std::make_unique<kiln::ArSession>(engine(), Room(), settings));
        session_->phone().SetTremor(false);
        session_->phone().Teleport({-2, 1.4f, 0}, kiln::LookRotation(glm::vec3(0, -1, 1)));

        kiln::GameObject& camera = engine().CreateObject("AR Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<kiln::Camera>().SetNearClipPlane(0.05f);
        camera.AddComponent<kiln::ArCameraManager>();
        camera.AddComponent<kiln::ArPoseDriver>();
        engine().CreateObject("AR Meshing").AddComponent<kiln::ArMeshManager>();
        // Tracking gets at most 120 frames of 1/30 s, 4 s in all. The loop ends quietly when that
        // runs out, so a failure here surfaces only in later checks.
        for (int i = 0; i < 120 && !session_->tracking(); ++i) {
            RunFrames(1, 1.0f / 30);
        }
        session_->RevealFrom({-2.5f, 1.4f, 0}, 8);
        session_->RevealFrom({2.5f, 1.4f, 0}, 8);
        // Floor on both halves and the wall from both sides must answer a ray. A constructor
        // cannot hold fatal gtest assertions, so a scan that runs out of frames goes unreported
        // here; the wall test asks WallScanned again as its first step.
        for (int i = 0; i < 120 && !(Scanned({-2, 1, 0}) && Scanned({2, 1, 0}) && WallScanned()); ++i) {
            RunFrames(1, 1.0f / 30);
        }

        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        // Disabled, the hub still takes direct calls such as SpawnWaypoint, and the tests choose
        // where each node goes.
        hub_->SetEnabled(false);
        hub_->distanceBetweenWaypoints = 1;
        // No two points of the 10 x 10 m floor lie this far apart: its diagonal is about 14.1 m.
        hub_->distanceBetweenMasterWaypoints = 20;
        engine().RegisterTemplate("Test/node", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& node = scene.engine().CreateObject("Waypoint");
            node.AddComponent<Waypoint>();
            return node;
        });
        hub_->waypointPrefab = engine().GetTemplate("Test/node");
    }

    static kiln::VirtualRoom Room() {
        kiln::VirtualRoom room;
        room.AddPiece("floor", "floor", {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
        // Each face of the wall faces out of it: rays meet it from either side.
        constexpr float t = 0.1f;
        room.AddPiece("wall west face", "wall", {{-t, 0, -5}, {-t, 3, -5}, {-t, 3, 5}, {-t, 0, 5}},
                      {0, 1, 2, 0, 2, 3});
        room.AddPiece("wall east face", "wall", {{t, 0, -5}, {t, 0, 5}, {t, 3, 5}, {t, 3, -5}},
                      {0, 1, 2, 0, 2, 3});
        return room;
    }

    // Callers pass points 1 m above the floor, so the 2 m ray reaches it with 1 m to spare.
    bool Scanned(glm::vec3 above) {
        return physics_->Raycast(above, {0, -1, 0}, 2, engine().layers().GetMask({"ARMesh"}));
    }
    bool WallScanned() {
        const std::uint32_t mesh = engine().layers().GetMask({"ARMesh"});
        return physics_->Raycast({-2, 1, 0}, {1, 0, 0}, 5, mesh) &&
               physics_->Raycast({2, 1, 0}, {-1, 0, 0}, 5, mesh);
    }

    kiln::PhysicsWorld* physics_ = nullptr;
    kiln::ArSession* session_ = nullptr;
    kiln::Ref<Controller> hub_;
};

TEST_F(WaypointWallTest, TheScannedWallLeavesNoPathWhenNoNodesClosestLiesAcrossIt) {
    ASSERT_TRUE(WallScanned());
    // Two rows of nodes 3 m apart across the wall, each row's nodes 1 m apart, all made in one step so
    // that each finds its closest on its own side.
    for (float z = -2; z <= 2; z += 1) {
        // The west node goes first, so west nodes get even indices and east nodes odd ones: z = -2
        // gives 0 and 1, z = 2 gives 8 and 9. The indices used further down rest on this order.
        hub_->SpawnWaypoint({-1.5f, 1, z});
        hub_->SpawnWaypoint({1.5f, 1, z});
    }
    RunFrames(1);
    for (const kiln::Ref<Waypoint>& node : hub_->waypoints) {
        ASSERT_TRUE(node->myClosest);
        // The wall stands at x = 0, so two nodes on one side give a positive product (-1.5 * -1.5
        // = 2.25) and a pair across it a negative one.
        EXPECT_GT(node->transform().position().x * node->myClosest->transform().position().x, 0)
            << "a closest across the wall";
        EXPECT_NEAR(node->floor.y, 0, 0.05f) << "on the scanned floor";
    }
    EXPECT_TRUE(hub_->GetPathOfWaypoints({-1.5f, 1, -2}, {1.5f, 1, 2}, hub_->waypoints).empty());
    EXPECT_EQ(hub_->GetPathOfWaypoints({-1.5f, 1, -2}, {-1.5f, 1, 2}, hub_->waypoints).size(), 2u)
        << "on one side the far end is a step within reach";

    // A node made alone on the far side takes one across the wall as its closest, and that link is a way.
    const kiln::Ref<Waypoint> first = hub_->waypoints[8];  // (-1.5, 1, 2)
    // The new node is 1.2 m from index 9 and about 3.2 m from first. Since first was copied out of
    // the list, the list can grow here without leaving it dangling.
    const kiln::Ref<Waypoint> far = hub_->SpawnWaypoint({1.5f, 1, 3.2f});
    RunFrames(1);
    ASSERT_EQ(far->myClosest, hub_->waypoints[9]) << "its own side is still nearer";
    // Set after the frame in which the node picks its own closest, so that pick cannot replace it,
    // and no frame runs before the search.
    far->myClosest = first;
    const std::vector<kiln::Ref<Waypoint>> path =
        hub_->GetPathOfWaypoints({-1.5f, 1, -2}, {1.5f, 1, 3.2f}, hub_->waypoints);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[path.size() - 2], first) << "through the wall, by the link";
    EXPECT_EQ(path.back(), far);
}

TEST_F(WaypointWallTest, TheFirstNodeIsAMasterWithAnAnchorAndNoClosestAndTheNextAreItsChildren) {
    const kiln::Ref<Waypoint> master = hub_->SpawnWaypoint({-2, 1, 1});
    RunFrames(1);
    ASSERT_TRUE(master);
    EXPECT_TRUE(master->isMaster);
    EXPECT_FALSE(master->myClosest);
    EXPECT_EQ(master->gameObject().GetComponents<kiln::ArAnchor>().size(), 1u);
    EXPECT_EQ(hub_->prevSpawnedWaypoint, master);

    // With the master raised by 0.1 m, a child placed by offset instead of world position would
    // land at (-5, 2.1, 3) and fail the exact comparison below.
    master->transform().SetPosition({-2, 1.1f, 1});  // the anchor moved it a little
    const kiln::Ref<Waypoint> child = hub_->SpawnWaypoint({-3, 1, 2});
    RunFrames(1);
    EXPECT_FALSE(child->isMaster);
    EXPECT_EQ(child->transform().parent(), &master->transform());
    EXPECT_EQ(child->transform().position(), glm::vec3(-3, 1, 2)) << "it keeps where it was made";
    EXPECT_EQ(child->myClosest, master);
    // The child needs no anchor to follow the tracked world: it hangs under the master's transform
    // and moves with it.
    EXPECT_TRUE(child->gameObject().GetComponents<kiln::ArAnchor>().empty());
    EXPECT_EQ(hub_->waypoints, (std::vector<kiln::Ref<Waypoint>>{master, child}));
}

}  // namespace
}  // namespace wispdeck
