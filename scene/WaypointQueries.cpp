#include "scene/WaypointQueries.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "scene/Waypoint.h"

namespace wispdeck::WaypointQueries {

kiln::Ref<Waypoint> GetRandomWaypoint(const Waypoints& waypoints, kiln::Random& random) {
    if (waypoints.empty()) {
        return nullptr;
    }
    const int index = random.Range(0, static_cast<int>(waypoints.size()));
    return waypoints[static_cast<std::size_t>(index)];
}

kiln::Ref<Waypoint> GetClosestWaypointInRange(float range, glm::vec3 position, const Waypoints& list) {
    kiln::Ref<Waypoint> closest;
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

}  // namespace wispdeck::WaypointQueries
