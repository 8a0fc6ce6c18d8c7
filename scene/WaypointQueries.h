#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace kiln {
class PhysicsWorld;
class Random;
}  // namespace kiln

namespace wispdeck {

class Waypoint;

// The queries over the ghost's graph that the hub offers everybody. Distances are straight 3D distances
// between the nodes' object positions; results keep the order of the input list, and an empty list gives
// null or an empty list. Nodes whose object is gone are passed over.
namespace WaypointQueries {

using Waypoints = std::vector<kiln::Ref<Waypoint>>;

// How far the path search looks for the next step.
inline constexpr float kStepReach = 10;

// What the path search casts its lines against: no world means nothing blocks.
struct Obstacles {
    kiln::PhysicsWorld* physics = nullptr;
    std::uint32_t mask = 0;
};

// A node at a random index in [0, count) drawn from `random`; null for an empty list, with no draw.
kiln::Ref<Waypoint> GetRandomWaypoint(const Waypoints& waypoints, kiln::Random& random);

// The nearest node; the first of equally near ones; null for an empty list.
kiln::Ref<Waypoint> GetClosestWaypoint(glm::vec3 position, const Waypoints& list);

// The nearest node strictly closer than `range`; the first of equally near ones; null if none.
kiln::Ref<Waypoint> GetClosestWaypointInRange(float range, glm::vec3 position, const Waypoints& list);

// The nodes at most `range` away, the range itself included.
Waypoints GetWaypointsInRange(float range, glm::vec3 position, const Waypoints& list);

// The nodes farther than `range`.
Waypoints GetWaypointsOutsideRange(float range, glm::vec3 position, const Waypoints& list);

// A node of those within `range` at a random index in [0, count - 1): the last of two or more candidates
// never comes up, and a single one is returned without a draw. Null when none is in range.
kiln::Ref<Waypoint> GetRandomWaypointInRange(float range, glm::vec3 position, const Waypoints& list,
                                             kiln::Random& random);

// As GetRandomWaypointInRange over the nodes beyond `range`; when none lies beyond, a random node of the
// whole `graph` instead.
kiln::Ref<Waypoint> GetRandomWaypointOutsideRange(float range, glm::vec3 position, const Waypoints& list,
                                                  const Waypoints& graph, kiln::Random& random);

// Whether a line between two points meets one of the obstacles.
bool Blocked(const Obstacles& obstacles, glm::vec3 from, glm::vec3 to);

// A best-first search from the node nearest `startingPos` to the node nearest `endingPos`, both included.
// A node's cost is its floor's straight distance from the start's floor plus its distance to the end's,
// fixed when the node is first reached, and a step is taken only within kStepReach and where no obstacle
// lies between the nodes unless one is the other's closest. Empty when the end cannot be reached or the
// list holds no node. Leaves its costs and openers on the nodes it touched.
Waypoints GetPathOfWaypoints(glm::vec3 startingPos, glm::vec3 endingPos, const Waypoints& list,
                             const Obstacles& obstacles);

}  // namespace WaypointQueries

}  // namespace wispdeck
