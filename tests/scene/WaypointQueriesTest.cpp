#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "scene/Waypoint.h"
#include "scene/WaypointQueries.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

using WaypointQueries::Waypoints;

class WaypointQueriesTest : public kiln::testing::KilnTest {
protected:
    kiln::Ref<Waypoint> Node(glm::vec3 position) {
        kiln::GameObject& object = engine().CreateObject("Waypoint");
        object.transform().SetLocalPosition(position);
        return object.AddComponent<Waypoint>();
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
};

TEST_F(WaypointQueriesTest, ARandomPickIndexesTheWholeListAndAnEmptyOneGivesNullWithoutADraw) {
    const Waypoints nodes = Line({1, 2, 3});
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

TEST_F(WaypointQueriesTest, InRangeIncludesTheRangeAndKeepsListOrder) {
    const Waypoints nodes = Line({3, 1, 2, 2.001f, -2});
    const Waypoints near = WaypointQueries::GetWaypointsInRange(2, {0, 0, 0}, nodes);
    EXPECT_EQ(near, (Waypoints{nodes[1], nodes[2], nodes[4]}));
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(2, {0, 0, 0}, {}).empty());
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(0.5f, {10, 0, 0}, nodes).empty());
}

TEST_F(WaypointQueriesTest, DistancesAreThreeDimensional) {
    const Waypoints nodes = {Node({0, 3, 4})};  // 5 m from the origin, 4 m on the floor plane
    EXPECT_FALSE(WaypointQueries::GetClosestWaypointInRange(5, {0, 0, 0}, nodes));
    EXPECT_EQ(WaypointQueries::GetWaypointsInRange(5, {0, 0, 0}, nodes).size(), 1u);
    EXPECT_TRUE(WaypointQueries::GetWaypointsInRange(4.5f, {0, 0, 0}, nodes).empty());
}

TEST_F(WaypointQueriesTest, ANodeWhoseObjectIsGoneIsPassedOver) {
    Waypoints nodes = Line({1, 3});
    engine().Destroy(nodes[0]->gameObject());
    RunFrames(1);
    ASSERT_FALSE(nodes[0]);
    EXPECT_TRUE(WaypointQueries::GetClosestWaypointInRange(5, {0, 0, 0}, nodes) == nodes[1]);
    EXPECT_EQ(WaypointQueries::GetWaypointsInRange(5, {0, 0, 0}, nodes), (Waypoints{nodes[1]}));
}

}  // namespace
}  // namespace wispdeck
