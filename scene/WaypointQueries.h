#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace kiln {
class Random;
}

namespace wispdeck {

class Waypoint;

// The queries over the ghost's graph that the hub offers everybody. Distances are straight 3D distances
// between the nodes' object positions; results keep the order of the input list, and an empty list gives
// null or an empty list. Nodes whose object is gone are passed over.
namespace WaypointQueries {

using Waypoints = std::vector<kiln::Ref<Waypoint>>;

// A node at a random index in [0, count) drawn from `random`; null for an empty list, with no draw.
kiln::Ref<Waypoint> GetRandomWaypoint(const Waypoints& waypoints, kiln::Random& random);

// The nearest node strictly closer than `range`; the first of equally near ones; null if none.
kiln::Ref<Waypoint> GetClosestWaypointInRange(float range, glm::vec3 position, const Waypoints& list);

// The nodes at most `range` away, the range itself included.
Waypoints GetWaypointsInRange(float range, glm::vec3 position, const Waypoints& list);

}  // namespace WaypointQueries

}  // namespace wispdeck
