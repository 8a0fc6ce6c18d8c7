/*
 * Checks the searches over a list of waypoints: picking by distance, picking at random and finding
 * a path between two points. The helpers build nodes in a fixed order, because ties go to list
 * order and the expected results are indices into that list. Random tests install a scripted
 * source and also count its draws, and path tests may add solid walls that block steps between
 * nodes. The path search leaves its costs and openers in the nodes, where the tests read them
 * after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Waypoint.h"
#include "scene/WaypointQueries.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

using WaypointQueries::Waypoints;

// The queries take their list, random source and obstacles as arguments, so these tests need no
// hub; a node only needs a position and a floor.
class WaypointQueriesTest : public kiln::testing::KilnTest {
protected:
    // A node standing on its own floor.
    kiln::Ref<Waypoint> Node(glm::vec3 position) {
        kiln::GameObject& object = engine().CreateObject("Waypoint");
        object.transform().SetLocalPosition(position);
        kiln::Ref<Waypoint> node = object.AddComponent<Waypoint>();
        // With the floor equal to the position, costs (measured between floors) and reach
        // (measured between nodes) agree unless a test moves one of them.
        node->floor = position;
        return node;
    }
    // The result keeps the order of the positions, so an index into the input is also an index
    // into the nodes.
    Waypoints Nodes(const std::vector<glm::vec3>& positions) {
        Waypoints nodes;
        for (glm::vec3 at : positions) {
            nodes.push_back(Node(at));
        }
        return nodes;
    }
    // Nodes on the x axis at these distances from the origin.
    Waypoints Line(const std::vector<float>& distances) {
        Waypoints nodes;
        for (float x : distances) {
            nodes.push_back(Node({x, 0, 0}));
        }
        return nodes;
    }
    std::unique_ptr<kiln::ScriptedRandomSource> Draws(std::vector<std::uint32_t> draws) {
        return std::make_unique<kiln::ScriptedRandomSource>(std::move(draws));
    }
    // The reference is taken before the move. It names the source itself, not the emptied pointer,
    // and is good for as long as the engine keeps that source; a later call replaces it.
    kiln::ScriptedRandomSource& Script(std::vector<std::uint32_t> draws) {
        auto source = Draws(std::move(draws));
        kiln::ScriptedRandomSource& kept = *source;
        engine().random().SetSource(std::move(source));
        return kept;
    }
    // The scanned mesh as solid boxes, for the path search's line casts.
    WaypointQueries::Obstacles Walls(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes) {
        // The layer has to be named before GetMask looks the name up below.
        engine().layers().SetName(kMeshLayer, "ARMesh");
        // A call installs a new physics world, so a test passes all its boxes in one call. The
        // result points into the engine's world and must not outlive it.
        auto& physics = engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        for (const auto& [center, size] : boxes) {
            kiln::GameObject& wall = engine().CreateObject("Wall");
            wall.SetLayer(kMeshLayer);
            wall.transform().SetPosition(center);
            wall.AddComponent<kiln::BoxCollider>().SetSize(size);
        }
        return {&physics, engine().layers().GetMask({"ARMesh"})};
    }
    // With the default obstacles no wall stands in the way, so distance alone decides which steps
    // are possible.
    Waypoints Path(glm::vec3 from, glm::vec3 to, const Waypoints& list,
                   const WaypointQueries::Obstacles& obstacles = {}) {
        return WaypointQueries::GetPathOfWaypoints(from, to, list, obstacles);
    }

    static constexpr int kMeshLayer = 8;
};

TEST_F(WaypointQueriesTest, ARandomPickIndexesTheWholeListAndAnEmptyOneGivesNullWithoutADraw) {
    const Waypoints nodes = Line({1, 2, 3});
    // Raw draws are reduced modulo the list size, so 5, 3 and 1 over three nodes reach the indices
    // 2, 0 and 1, the last node included.
    auto draws = Draws({5, 3, 1});
    kiln::ScriptedRandomSource& source = *draws;
    engine().random().SetSource(std::move(draws));
    EXPECT_TRUE(WaypointQueries::GetRandomWaypoint(nodes, engine().random()) == nodes[2]);  // 5 mod 3
    EXPECT_TRUE(WaypointQueries::GetRandomWaypoint(nodes, engine().random()) == nodes[0]);  // 3 mod 3
    EXPECT_TRUE(WaypointQueries::GetRandomWaypoint(nodes, engine().random()) == nodes[1]);
    EXPECT_EQ(source.drawCount(), 3u);

    EXPECT_FALSE(WaypointQueries::GetRandomWaypoint({}, engine().random()));
    EXPECT_EQ(source.drawCount(), 3u) << "an empty graph draws nothing";
}

// A node must be strictly nearer than both the range and the best so far. The second rule makes
// the earlier of two equals win, the first shuts out a node exactly at the range.
TEST_F(WaypointQueriesTest, TheClosestInRangeIsStrictlyInsideAndTheFirstOfEqualsWins) {
    const Waypoints nodes = Line({4, 2, -2, 3});
    EXPECT_TRUE(WaypointQueries::GetClosestWaypointInRange(5, {0, 0, 0}, nodes) == nodes[1])
        << "2 m at +x and -x tie: the earlier in the list";
    EXPECT_TRUE(WaypointQueries::GetClosestWaypointInRange(5, {2.5f, 0, 0}, nodes) == nodes[1])
        << "0.5 m to the nodes at 2 and 3: the earlier";

    const Waypoints edge = Line({2});
    EXPECT_FALSE(WaypointQueries::GetClosestWaypointInRange(2, {0, 0, 0}, edge)) << "exactly at range";
    EXPECT_TRUE(WaypointQueries::GetClosestWaypointInRange(2.001f, {0, 0, 0}, edge) == edge[0]);
    EXPECT_FALSE(WaypointQueries::GetClosestWaypointInRange(0, {2, 0, 0}, edge)) << "nothing is below 0";
    EXPECT_FALSE(WaypointQueries::GetClosestWaypointInRange(10, {0, 0, 0}, {}));
}

// Here the limit is inclusive, unlike in the search for the closest in range: nodes at 2 and -2
// count for a range of 2, and 2.001 does not.
TEST_F(WaypointQueriesTest, InRangeIncludesTheRangeAndKeepsListOrder) {
    const Waypoints nodes = Line({3, 1, 2, 2.001f, -2});
    const Waypoints near = WaypointQueries::GetWaypointsInRange(2, {0, 0, 0}, nodes);
    EXPECT_EQ(near, (Waypoints{nodes[1], nodes[2], nodes[4]}));
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(2, {0, 0, 0}, {}).empty());
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(0.5f, {10, 0, 0}, nodes).empty());
}

TEST_F(WaypointQueriesTest, TheClosestIsTheFirstOfEqualsAndOutsideExcludesTheRange) {
    const Waypoints nodes = Line({3, -2, 2, 5});
    EXPECT_TRUE(WaypointQueries::GetClosestWaypoint({0, 0, 0}, nodes) == nodes[1]);
    EXPECT_TRUE(WaypointQueries::GetClosestWaypoint({100, 0, 0}, nodes) == nodes[3]) << "no range limits it";
    EXPECT_FALSE(WaypointQueries::GetClosestWaypoint({0, 0, 0}, {}));

    // Outside means strictly beyond, the complement of the inclusive range: of 3, -2, 2 and 5,
    // only 3 and 5 are more than 2 m away.
    EXPECT_EQ(WaypointQueries::GetWaypointsOutsideRange(2, {0, 0, 0}, nodes), (Waypoints{nodes[0], nodes[3]}))
        << "the nodes exactly at the range stay inside";
    EXPECT_TRUE(WaypointQueries::GetWaypointsOutsideRange(0, {0, 0, 0}, {}).empty());
}

// Among n candidates, n above 1, the index comes from [0, n - 1), so the last is out of reach. A
// single candidate is returned without a draw. When nothing lies beyond the range, the pick comes
// from the whole graph instead, and there the last node is possible.
TEST_F(WaypointQueriesTest, RandomPicksInAndOutOfRangeNeverGiveTheLastOfSeveralCandidates) {
    const Waypoints nodes = Line({1, 2, 8, 9, 10});
    const Waypoints graph = Line({50, 60});
    struct Case {
        const char* name;
        bool outside;
        float range;
        std::uint32_t draw;
        int expected;  // index into nodes, -1 for graph[1], -2 for null
        std::size_t draws;
    };
    // Worked through: nodes 1 and 2 give 7 mod 1 = 0; beyond 5 m lie 8, 9 and 10, and 3 mod 2 = 1
    // picks the one at 9, which is index 3; the graph fallback takes 3 mod 2 = 1 as well, now as
    // an index into graph.
    const Case cases[] = {
        {"two in range: [0, 1) always gives the first", false, 2, 7, 0, 1},
        {"one in range: itself, with no draw", false, 1, 7, 0, 0},
        {"none in range: null, with no draw", false, 0.5f, 7, -2, 0},
        {"three beyond: [0, 2)", true, 5, 3, 3, 1},
        {"one beyond: itself, with no draw", true, 9.5f, 3, 4, 0},
        {"none beyond: the whole graph, [0, 2)", true, 20, 3, -1, 1},
    };
    for (const Case& c : cases) {
        // A fresh source per case starts the draw count at 0 again.
        kiln::ScriptedRandomSource& source = Script({c.draw});
        const kiln::Ref<Waypoint> pick = c.outside ? WaypointQueries::GetRandomWaypointOutsideRange(
                                                         c.range, {0, 0, 0}, nodes, graph, engine().random())
                                                   : WaypointQueries::GetRandomWaypointInRange(
                                                         c.range, {0, 0, 0}, nodes, engine().random());
        if (c.expected == -2) {
            EXPECT_FALSE(pick) << c.name;
        } else if (c.expected == -1) {
            EXPECT_TRUE(pick == graph[1]) << c.name;
        } else {
            EXPECT_TRUE(pick == nodes[static_cast<std::size_t>(c.expected)]) << c.name;
        }
        EXPECT_EQ(source.drawCount(), c.draws) << c.name;
    }
}

TEST_F(WaypointQueriesTest, DistancesAreThreeDimensional) {
    const Waypoints nodes = {Node({0, 3, 4})};  // 5 m from the origin, 4 m on the floor plane
    // Measured on the floor plane the node would be 4 m away and found; at its true 5 m it sits
    // exactly on the strict limit. The range of 4.5 below lies between the two figures for the
    // same reason.
    EXPECT_FALSE(WaypointQueries::GetClosestWaypointInRange(5, {0, 0, 0}, nodes));
    EXPECT_EQ(WaypointQueries::GetWaypointsInRange(5, {0, 0, 0}, nodes).size(), 1u);
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(4.5f, {0, 0, 0}, nodes).empty());
}

TEST_F(WaypointQueriesTest, ANodeWhoseObjectIsGoneIsPassedOver) {
    Waypoints nodes = Line({1, 3});
    engine().Destroy(nodes[0]->gameObject());
    // The destroyed object goes with the frame; the list keeps its entry as an empty Ref, which
    // the queries must step over. It was the nearer of the two, so a search that still counted it
    // would give another answer.
    RunFrames(1);
    ASSERT_FALSE(nodes[0]);
    EXPECT_TRUE(WaypointQueries::GetClosestWaypointInRange(5, {0, 0, 0}, nodes) == nodes[1]);
    EXPECT_EQ(WaypointQueries::GetWaypointsInRange(5, {0, 0, 0}, nodes), (Waypoints{nodes[1]}));
}

TEST_F(WaypointQueriesTest, ThePathSearchCases) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> nodes;
        glm::vec3 from;
        glm::vec3 to;
        std::vector<int> path;  // indices into nodes; empty for no path
    };
    // Both ends are first snapped to their nearest nodes, which is why points off the graph still
    // give a path. Steps up to and including 10 m are allowed, so 0 to 20 needs the node in the
    // middle and a gap of 10.01 m cannot be crossed.
    const Case cases[] = {
        {"no nodes", {}, {0, 0, 0}, {5, 0, 0}, {}},
        {"start and end the same node", {{0, 0, 0}, {3, 0, 0}}, {0.2f, 0, 0}, {-1, 0, 0}, {0}},
        {"nearest nodes to both ends", {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, {-4, 0, 0}, {2.9f, 1, 0}, {0, 1}},
        {"a step of exactly 10 m", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 0, 0}, {20, 0, 0}, {0, 1, 2}},
        {"a gap of 10.01 m", {{0, 0, 0}, {10.01f, 0, 0}}, {0, 0, 0}, {10.01f, 0, 0}, {}},
        {"equal costs go to the earlier opened",
         {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}},
         {0, 0, 0},
         {12, 0, 0},
         {0, 1, 3}},
    };
    for (const Case& c : cases) {
        const Waypoints nodes = Nodes(c.nodes);
        Waypoints expected;
        for (int i : c.path) {
            expected.push_back(nodes[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(Path(c.from, c.to, nodes), expected) << c.name;
    }
}

TEST_F(WaypointQueriesTest, CostsAreMeasuredFromTheStartSoTheFirstOpenerOfANodeStays) {
    // C is first reached from A1, the node nearest the line from S to E. A search that adds up the
    // steps would go through A2, 3 m shorter, but this one keeps C's first opener.
    const Waypoints nodes = Nodes({{0, 0, 0}, {8, 0, -3}, {7, 0, 5}, {13, 0, 4.5f}, {20, 0, 0}});
    const kiln::Ref<Waypoint>& s = nodes[0];
    const kiln::Ref<Waypoint>& a1 = nodes[1];
    const kiln::Ref<Waypoint>& c = nodes[3];
    const kiln::Ref<Waypoint>& e = nodes[4];
    EXPECT_EQ(Path({0, 0, 0}, {20, 0, 0}, nodes), (Waypoints{s, a1, c, e}));
    // gCost is the straight line from the start, about 13.76, not the 17.56 walked by way of A1.
    EXPECT_FLOAT_EQ(c->gCost, glm::distance(glm::vec3(0, 0, 0), glm::vec3(13, 0, 4.5f)));
    EXPECT_FLOAT_EQ(c->fCost, c->gCost + c->hCost);
    EXPECT_EQ(c->openerNode, a1);
    // The end costs 20 + 0 for the same reason, although the path itself is longer.
    EXPECT_FLOAT_EQ(e->fCost, 20);
}

TEST_F(WaypointQueriesTest, CostsUseFloorsWhileReachUsesNodePositions) {
    // Two ways round; B's floor lies far below, which makes it dear although its node is as near.
    const Waypoints nodes = Nodes({{0, 0, 0}, {5, 0, 3}, {5, 0, -3}, {10, 0, 0}});
    // The start's floor is moved as well, so that an estimate taken between floors would be
    // sqrt(101) and could be told from the 10 expected below.
    nodes[0]->floor = {0, -1, 0};
    nodes[1]->floor = {5, -20, 3};
    // The direct step of 10 m would be within reach, so the wall is there to forbid it. It spans z
    // from -2 to 2 and the lines to the nodes at z = 3 and -3 pass its ends. By floors the first
    // way costs about 40.7, the second about 11.7.
    EXPECT_EQ(Path({0, 0, 0}, {10, 0, 0}, nodes, Walls({{{5, 0, 0}, {1, 4, 4}}})),
              (Waypoints{nodes[0], nodes[2], nodes[3]}));
    EXPECT_FLOAT_EQ(nodes[0]->hCost, 10) << "the start's estimate is between the nodes themselves";
}

TEST_F(WaypointQueriesTest, AWallWithNoWayRoundLeavesNoPathUnlessTheNodesAreEachOthersClosest) {
    const Waypoints nodes = Nodes({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}});
    // The wall stands between x = 4.4 and 4.6 and is 40 m high and wide, so it cuts both the step
    // from 3 to 6 and the one from 0 to 6.
    const WaypointQueries::Obstacles wall = Walls({{{4.5f, 0, 0}, {0.2f, 40, 40}}});
    EXPECT_TRUE(Path({0, 0, 0}, {6, 0, 0}, nodes, wall).empty());

    // A closest link lets a step pass through the mesh. The step from 0 to 6 has no such link and
    // stays shut, so the path still goes by way of the middle node.
    nodes[2]->myClosest = nodes[1];  // made beside each other before the wall was scanned
    EXPECT_EQ(Path({0, 0, 0}, {6, 0, 0}, nodes, wall), nodes);
    EXPECT_FLOAT_EQ(nodes[2]->fCost, 6 + 0 + Waypoint::kBlockedStepPenalty)
        << "a step through the mesh still costs its penalty";
    // The middle node is reached in the open and carries no penalty.
    EXPECT_FLOAT_EQ(nodes[1]->fCost, 3 + 3);

    // The first link is cleared so that the path can rest only on the one from the other side. The
    // same nodes are searched a third time, so costs left by the earlier searches must not matter.
    nodes[2]->myClosest = nullptr;
    nodes[1]->myClosest = nodes[2];  // either side's link will do
    EXPECT_EQ(Path({0, 0, 0}, {6, 0, 0}, nodes, wall), nodes);
}

TEST_F(WaypointQueriesTest, ThePathSearchPassesOverNodesWhoseObjectIsGone) {
    const Waypoints nodes = Nodes({{0, 0, 0}, {8, 0, 0}, {16, 0, 0}});
    engine().Destroy(nodes[1]->gameObject());
    RunFrames(1);
    // The ends are 16 m apart, beyond the 10 m step, so using the destroyed node would be the only
    // way to get a path.
    EXPECT_TRUE(Path({0, 0, 0}, {16, 0, 0}, nodes).empty()) << "the only stepping stone is gone";
}

}  // namespace
}  // namespace wispdeck
