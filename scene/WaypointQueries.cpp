/*
 * Answers nearest, in-range, out-of-range and random questions about lists of waypoints, one
 * linear scan per distance question and no state kept between calls. The range-limited random
 * picks first filter the list and then draw an index from the kept nodes, so the caller's
 * generator is the one thing they change. The distance scans skip null nodes before reading a
 * position.
 */
#include "scene/WaypointQueries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Waypoint.h"

namespace wispdeck::WaypointQueries {

namespace {

// Needs a non-empty list, which both callers check first. With three candidates the draw is
// Range(0, 2), giving 0 or 1, so index 2 stays out. With one it is Range(0, 0), which has to give
// 0.
kiln::Ref<Waypoint> RandomBefore(const Waypoints& candidates, kiln::Random& random) {
    // count - 1 on purpose: the newest candidate is left out whenever there is a choice.
    const int index = random.Range(0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(index)];
}

}  // namespace

kiln::Ref<Waypoint> GetRandomWaypoint(const Waypoints& waypoints, kiln::Random& random) {
    if (waypoints.empty()) {
        return nullptr;
    }
    const int index = random.Range(0, static_cast<int>(waypoints.size()));
    return waypoints[static_cast<std::size_t>(index)];
}

kiln::Ref<Waypoint> GetClosestWaypoint(glm::vec3 position, const Waypoints& list) {
    kiln::Ref<Waypoint> closest;
    // This 0 is never compared: until a node has been taken, the test below passes on !closest
    // alone.
    float best = 0;
    for (const kiln::Ref<Waypoint>& node : list) {
        const Waypoint* waypoint = node.get();
        if (waypoint == nullptr) {
            continue;
        }
        const float distance = glm::distance(waypoint->transform().position(), position);
        if (!closest || distance < best) {
            best = distance;
            closest = node;
        }
    }
    return closest;
}

kiln::Ref<Waypoint> GetClosestWaypointInRange(float range, glm::vec3 position, const Waypoints& list) {
    kiln::Ref<Waypoint> closest;
    // Starting from the range lets one test do both jobs. With range 5 and nodes at 5, 4 and 4,
    // the first fails 5 < 5, the second is taken, and the third fails 4 < 4.
    float best = range;
    for (const kiln::Ref<Waypoint>& node : list) {
        const Waypoint* waypoint = node.get();
        if (waypoint == nullptr) {
            continue;
        }
        // Strictly below the best so far: the range itself is out and the first of equals stays.
        const float distance = glm::distance(waypoint->transform().position(), position);
        if (distance < best) {
            best = distance;
            closest = node;
        }
    }
    return closest;
}

Waypoints GetWaypointsInRange(float range, glm::vec3 position, const Waypoints& list) {
    Waypoints inRange;
    for (const kiln::Ref<Waypoint>& node : list) {
        const Waypoint* waypoint = node.get();
        if (waypoint != nullptr && glm::distance(waypoint->transform().position(), position) <= range) {
            inRange.push_back(node);
        }
    }
    return inRange;
}

Waypoints GetWaypointsOutsideRange(float range, glm::vec3 position, const Waypoints& list) {
    Waypoints outside;
    for (const kiln::Ref<Waypoint>& node : list) {
        const Waypoint* waypoint = node.get();
        // The exact opposite of the test in GetWaypointsInRange, so a node lying right at the
        // range is in that list and not in this one. Change both together.
        if (waypoint != nullptr && glm::distance(waypoint->transform().position(), position) > range) {
            outside.push_back(node);
        }
    }
    return outside;
}

kiln::Ref<Waypoint> GetRandomWaypointInRange(float range, glm::vec3 position, const Waypoints& list,
                                             kiln::Random& random) {
    const Waypoints candidates = GetWaypointsInRange(range, position, list);
    if (candidates.empty()) {
        return nullptr;
    }
    return RandomBefore(candidates, random);
}

kiln::Ref<Waypoint> GetRandomWaypointOutsideRange(float range, glm::vec3 position, const Waypoints& list,
                                                  const Waypoints& graph, kiln::Random& random) {
    const Waypoints candidates = GetWaypointsOutsideRange(range, position, list);
    if (candidates.empty()) {
        // The fallback draws over the full length of the graph, so its last node can come up here,
        // unlike in RandomBefore. An empty graph gives null.
        return GetRandomWaypoint(graph, random);
    }
    return RandomBefore(candidates, random);
}

bool Blocked(const Obstacles& obstacles, glm::vec3 from, glm::vec3 to) {
    return obstacles.physics != nullptr && obstacles.physics->Linecast(from, to, obstacles.mask);
}

}  // namespace wispdeck::WaypointQueries
