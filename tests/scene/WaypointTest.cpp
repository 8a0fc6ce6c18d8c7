/*
 * Runs waypoints in a small scanned room and checks what a refresh does: it finds the floor and
 * places or moves a handprint and a cursed item. A countdown decides when a refresh is due, and
 * the camera or a ghost must be near for it to happen; the closest neighbour and the handprint
 * direction are settled once, when the node starts. Nodes read the spacing, the test mode and the
 * list of their fellows from a shared hub, so Node lists each one before its first frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/CursedItem.h"
#include "scene/Handprint.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// A scanned floor whose top lies at y = 0 under x and z in [-10, 10], a main camera, and a hub that only
// holds the graph (it is not started).
class WaypointTest : public kiln::testing::KilnTest {
protected:
    static constexpr int kMeshLayer = 8;

    WaypointTest() {
        engine().layers().SetName(kMeshLayer, "ARMesh");
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        physics_ = &engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        kiln::GameObject& camera = engine().CreateObject("AR Camera");
        camera.SetTag("MainCamera");
        camera_ = camera.AddComponent<kiln::Camera>();
        Box({0, -0.5f, 0}, {20, 1, 20});
        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        // The disabled hub still serves as data: nodes read its fields, but it makes no nodes of
        // its own.
        hub_->SetEnabled(false);
        // With a spacing of 1 m, floors are averaged over nodes within 3 m.
        hub_->distanceBetweenWaypoints = 1;
        hub_->distanceBetweenMasterWaypoints = 10;
        engine().RegisterTemplate("Test/handprint", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& print = scene.engine().CreateObject("Handprint");
            print.AddComponent<Handprint>();
            return print;
        });
        engine().RegisterTemplate("Test/item", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& item = scene.engine().CreateObject("CursedItem");
            item.AddComponent<CursedItem>();
            return item;
        });
        engine().RegisterTemplate("Test/node", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& node = scene.engine().CreateObject("Waypoint");
            node.AddComponent<Waypoint>();
            return node;
        });
        hub_->waypointPrefab = engine().GetTemplate("Test/node");
        // From here the camera is within 5 m of nodes near the origin, so tests that do not move
        // it get their refreshes.
        MoveCamera({0, 1.5f, 0});
    }

    void Box(glm::vec3 center, glm::vec3 size, int layer = kMeshLayer) {
        kiln::GameObject& box = engine().CreateObject("Scanned");
        box.SetLayer(layer);
        box.transform().SetPosition(center);
        box.AddComponent<kiln::BoxCollider>().SetSize(size);
    }
    void MoveCamera(glm::vec3 at) { camera_->transform().SetPosition(at); }

    // A node as the creators leave it: listed, with its hub, its marker and its templates, not yet started.
    kiln::Ref<Waypoint> Node(glm::vec3 at) {
        kiln::GameObject& object = engine().CreateObject("Waypoint");
        object.transform().SetPosition(at);
        kiln::Ref<Waypoint> node = object.AddComponent<Waypoint>();
        kiln::GameObject& marker = engine().CreateObject("floorSphere");
        marker.transform().SetParent(&object.transform(), false);
        // The marker starts hidden, so that seeing it active proves the node switched it on.
        marker.SetActive(false);
        node->floorSphere = marker;
        node->handprintPrefab = engine().GetTemplate("Test/handprint");
        node->itemPrefab = engine().GetTemplate("Test/item");
        node->controlScript = *hub_;
        // The node is listed before it starts; its search for the closest other therefore meets
        // itself in the list and has to pass over it.
        hub_->waypoints.push_back(node);
        return node;
    }

    // Whether the node refreshed in this frame: its floor is put back by every refresh.
    bool RefreshedIn(Waypoint& node, float frameTime) {
        // The mark lies far from any floor in these tests. Asking costs one frame of the given
        // length, so a call also moves the countdown on.
        node.floor = kUnset;
        RunFrames(1, frameTime);
        return node.floor != kUnset;
    }

    static constexpr glm::vec3 kUnset{99, 99, 99};
    kiln::PhysicsWorld* physics_ = nullptr;
    kiln::Ref<kiln::Camera> camera_;
    kiln::Ref<Controller> hub_;
};

TEST_F(WaypointTest, ALongFrameRefreshesOnItAndTheNextTwoFramesThenTheCountdownIsPositiveAgain) {
    kiln::Ref<Waypoint> node = Node({0, 1, 0});
    // This frame starts the node and takes its first refresh, so the countdown set below is not
    // disturbed by either.
    RunFrames(1);
    node->updateFrequency = 0.1f;
    node->timeTillUpdate = 0.05f;
    // A refresh adds the interval to the countdown and does not reset it, so a long frame leaves a
    // debt. It is paid with one refresh per frame: -0.25 becomes -0.15, then -0.151 becomes
    // -0.051, and the third refresh brings it above zero.
    EXPECT_TRUE(RefreshedIn(*node, 0.3f));  // 0.05 - 0.3 = -0.25, then -0.15
    EXPECT_TRUE(RefreshedIn(*node, 0.001f));
    EXPECT_TRUE(RefreshedIn(*node, 0.001f));  // -0.052 + 0.1 = 0.048 to wait
    int waited = 0;
    // About 48 frames of 0.001 s use up the 0.048 s, and the one that refreshes is not counted,
    // which gives 47; the bounds leave one frame either way for rounding. The cap of 100 ends the
    // loop if no refresh comes.
    while (waited < 100 && !RefreshedIn(*node, 0.001f)) {
        ++waited;
    }
    EXPECT_GE(waited, 46);
    EXPECT_LE(waited, 48);
}

TEST_F(WaypointTest, TheCameraOrAGhostWithinFiveMetresIncludedKeepTheNodeUpToDate) {
    struct Case {
        const char* name;
        glm::vec3 camera;
        bool ghost;
        glm::vec3 ghostAt;
        bool refreshed;
    };
    // The node is at (0, 1, 0), so a ghost at (3, 1, 4) is 5 m away by 3-4-5. In the ghost cases
    // the camera is at 50 m, so that the ghost alone can cause the refresh.
    const Case cases[] = {
        {"camera exactly 5 m away", {0, 1, 5}, false, {}, true},
        {"camera 5.01 m away", {0, 1, 5.01f}, false, {}, false},
        {"camera far, ghost exactly 5 m away", {0, 1, 50}, true, {3, 1, 4}, true},
        {"camera and ghost far", {0, 1, 50}, true, {0, 1, -5.01f}, false},
    };
    kiln::Ref<Waypoint> node = Node({0, 1, 0});
    RunFrames(1);
    node->updateFrequency = 1;
    for (const Case& c : cases) {
        MoveCamera(c.camera);
        kiln::GameObject* ghost = nullptr;
        if (c.ghost) {
            ghost = &engine().CreateObject("Ghost");
            ghost->SetTag("GhostEntity");
            ghost->transform().SetPosition(c.ghostAt);
        }
        // The countdown is made due again in each case, which leaves distance as the only thing
        // that can hold the refresh back.
        node->timeTillUpdate = 0;
        EXPECT_EQ(RefreshedIn(*node, 0.01f), c.refreshed) << c.name;
        if (ghost != nullptr) {
            engine().Destroy(*ghost);
            // A frame of no length lets the destruction take effect without moving the countdown.
            // Without it the ghost at 5 m would still be there in the next case and cause a
            // refresh.
            RunFrames(1, 0);
        }
    }
}

TEST_F(WaypointTest, TheFloorIsTheMeshBelowElseTheHeightOfTheFloorsAroundElseAMetreDown) {
    struct Around {
        glm::vec3 at;
        float floorHeight;
    };
    struct Case {
        const char* name;
        glm::vec3 at;
        bool listed;
        std::vector<Around> around;
        glm::vec3 floor;
    };
    // The last two spots lie at x = 30, off the scanned floor. In the first of them the floors at
    // 3 m and 2 m count, the one at 3.01 m does not, and the node's own old floor of 7 joins in,
    // giving 10 / 3. In the last nothing is near, so the floor is 1 m below the node.
    const Case cases[] = {
        {"mesh within 2 m", {2, 1.5f, 3}, true, {}, {2, 0, 3}},
        {"mesh exactly 2 m below", {2, 2, 3}, true, {}, {2, 0, 3}},
        {"no mesh: the mean of the floors within 3 x spacing, its own once listed",
         {30, 1, 0},
         true,
         {{{30, 1, 3}, 1}, {{30, 1, -2}, 2}, {{30, 1, 3.01f}, 9}},
         {30, (1 + 2 + 7) / 3.0f, 0}},
        {"no mesh and no node near, not listed yet", {30, 5, 30}, false, {{{30, 5, 33.01f}, 9}}, {30, 4, 30}},
    };
    for (const Case& c : cases) {
        // Nodes of earlier cases keep their objects but leave the list, and the averaging goes by
        // the list.
        hub_->waypoints.clear();
        for (const Around& other : c.around) {
            Node(other.at)->floor = {other.at.x, other.floorHeight, other.at.z};
        }
        kiln::Ref<Waypoint> node = Node(c.at);
        // A height of 7 stands for the floor from an earlier refresh; it shows in the result only
        // where the node's own floor is counted.
        node->floor = {0, 7, 0};
        if (!c.listed) {
            // Node appended this one last, so this takes out the node under test and leaves those
            // around it.
            hub_->waypoints.pop_back();
        }
        // SetFloor is called directly and no frame runs, so the nodes around keep the floors given
        // to them above.
        node->SetFloor();
        EXPECT_FLOAT_EQ(node->floor.x, c.floor.x) << c.name;
        EXPECT_FLOAT_EQ(node->floor.y, c.floor.y) << c.name;
        EXPECT_FLOAT_EQ(node->floor.z, c.floor.z) << c.name;
        EXPECT_EQ(node->floorSphere->transform().position(), node->floor) << c.name;
    }
}

TEST_F(WaypointTest, AtStartTheClosestOtherNodeIsKeptTheFirstOfEqualsAndNeverItself) {
    const kiln::Ref<Waypoint> alone = Node({0, 1, 0});
    RunFrames(1);
    EXPECT_FALSE(alone->myClosest) << "the only node";
    const kiln::Ref<Waypoint> east = Node({2, 1, 0});
    Node({-2, 1, 0});
    const kiln::Ref<Waypoint> late = Node({0, 1, 1.5f});
    // All three new nodes are listed before this frame, so they can see one another when they
    // start. The first node has started already and does not search again, which is why it stays
    // without a closest.
    RunFrames(1);
    EXPECT_EQ(east->myClosest, alone);
    EXPECT_EQ(late->myClosest, alone);
    EXPECT_FALSE(alone->myClosest) << "kept from its own start";

    // The late node is about 1.8 m away and out of the running; the tie at 1 m is settled by list
    // order.
    const kiln::Ref<Waypoint> between = Node({1, 1, 0});
    RunFrames(1);
    EXPECT_EQ(between->myClosest, alone) << "1 m to the first node and to the one east: the first";
}

TEST_F(WaypointTest, TheHandprintDirectionIsAUnitVectorInTheUprightPlaneOfX) {
    // Two draws make a point in the square from -1 to 1. The first pair gives (1, 1), outside the
    // unit disc, and is thrown away; 0xC0000000 is three quarters of the range, so the second
    // gives (0.5, 0.5). The source has to be in place before the node's first frame.
    auto source = std::make_unique<kiln::ScriptedRandomSource>(
        std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xC0000000u, 0xC0000000u});
    kiln::ScriptedRandomSource& draws = *source;
    engine().random().SetSource(std::move(source));
    const kiln::Ref<Waypoint> node = Node({0, 1, 0});
    RunFrames(1);
    EXPECT_EQ(draws.drawCount(), 4u) << "one point outside the disc is drawn again";
    EXPECT_FLOAT_EQ(node->placedDirection.z, 0);
    EXPECT_NEAR(glm::length(node->placedDirection), 1, 1e-6f);
    EXPECT_NEAR(node->placedDirection.x, std::sqrt(0.5f), 1e-6f) << "(0.5, 0.5) normalised";
    EXPECT_NEAR(node->placedDirection.y, std::sqrt(0.5f), 1e-6f);
}

TEST_F(WaypointTest, TheHandprintIsMadeOnTheSurfaceFacingOutMovedAndMadeAgainOnceDestroyed) {
    // The wall reaches from y = -1 to 3, so the node still faces it after being raised to y = 2.
    Box({3, 1, 0}, {0.2f, 4, 4});  // a wall whose face toward the node lies at x = 2.9
    const kiln::Ref<Waypoint> node = Node({0, 1, 0});
    RunFrames(1);
    node->updateFrequency = 0.1f;
    // The random direction is replaced after the start, which would otherwise overwrite it.
    node->placedDirection = {1, 0, 0};
    RunFrames(1);
    EXPECT_FALSE(node->myHandprint) << "none until the ghost leaves one";

    node->placedHandprint = true;
    // Ten frames are run so that the 0.1 s countdown falls due at least once and the change just
    // made is picked up.
    RunFrames(10);
    ASSERT_TRUE(node->myHandprint);
    const kiln::Transform& print = node->myHandprint->transform();
    EXPECT_NEAR(print.position().x, 2.9f, 1e-4f);
    EXPECT_NEAR(print.position().y, 1, 1e-4f);
    EXPECT_NEAR(glm::dot(print.forward(), glm::vec3(-1, 0, 0)), 1, 1e-5f) << "out of the surface";
    const kiln::Ref<Handprint> first = node->myHandprint;
    node->transform().SetPosition({0, 2, 0});
    RunFrames(10);
    // The same object is moved; a print made anew at each refresh would fail here and in the count
    // below.
    EXPECT_EQ(node->myHandprint, first);
    EXPECT_NEAR(first->transform().position().y, 2, 1e-4f) << "moved with the node";
    EXPECT_EQ(engine().FindObjectsOfType<Handprint>().size(), 1u);

    engine().Destroy(first->gameObject());  // the hub's clean-up after a capture
    // The flag is cleared along with the print, since a node that still had it set would make
    // another at its next refresh.
    node->placedHandprint = false;
    RunFrames(10);
    EXPECT_FALSE(node->myHandprint);
    node->placedHandprint = true;
    RunFrames(10);
    ASSERT_TRUE(node->myHandprint);
    EXPECT_EQ(engine().FindObjectsOfType<Handprint>().size(), 1u);

    // The cast toward -x meets no wall, and a miss leaves the existing print where it was instead
    // of removing it.
    node->placedDirection = {-1, 0, 0};  // nothing that way: the print stays
    const glm::vec3 before = node->myHandprint->transform().position();
    RunFrames(10);
    EXPECT_EQ(node->myHandprint->transform().position(), before);
}

TEST_F(WaypointTest, ANodeThatHostsACursedItemKeepsOneOnItsFloor) {
    const kiln::Ref<Waypoint> plain = Node({0, 1, 0});
    const kiln::Ref<Waypoint> host = Node({3, 1, 0});
    // The flag is set before the first frame, so the item is made by the node's first refresh.
    host->placedItem = true;
    RunFrames(1);
    ASSERT_TRUE(host->myItem);
    // The item lies on the floor found below the node, 1 m under the node's own position.
    EXPECT_EQ(host->myItem->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_FALSE(plain->myItem);

    host->updateFrequency = 0.1f;
    host->transform().SetPosition({3, 1, 2});
    RunFrames(10);
    EXPECT_EQ(host->myItem->transform().position(), glm::vec3(3, 0, 2));
    // The flag stays set, so a lost item is replaced at a later refresh; the count of one shows
    // that neither the move nor the replacement left a second.
    engine().Destroy(host->myItem->gameObject());
    RunFrames(10);
    ASSERT_TRUE(host->myItem);
    EXPECT_EQ(engine().FindObjectsOfType<CursedItem>().size(), 1u);
}

TEST_F(WaypointTest, TheMarkerIsShownExactlyInTestMode) {
    const kiln::Ref<Waypoint> node = Node({0, 1, 0});
    // The marker follows the hub's test mode in every frame, and a countdown of 100 s keeps a
    // refresh from being what switches it.
    node->timeTillUpdate = 100;  // the marker does not wait for the countdown
    RunFrames(1);
    EXPECT_FALSE(node->floorSphere->activeSelf());
    hub_->testMode = true;
    RunFrames(1);
    EXPECT_TRUE(node->floorSphere->activeSelf());
    hub_->testMode = false;
    RunFrames(1);
    EXPECT_FALSE(node->floorSphere->activeSelf());
}

}  // namespace
}  // namespace wispdeck
