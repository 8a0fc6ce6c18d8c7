/*
 * Decides once, at Start, whether a spot deserves a new graph node, then destroys its own object.
 * The cheaper question, whether a node is already near, comes before the four floor rays.
 */
#include "scene/WaypointGuesser.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Controller.h"
#include "scene/Waypoint.h"

namespace wispdeck {

void WaypointGuesser::Start() {
    if (Controller* hub = controlScript.get()) {
        const glm::vec3 spot = transform().position();
        if (!hub->GetClosestWaypointInRange(hub->distanceBetweenWaypoints, spot, hub->waypoints)) {
            ValidPlacement();
            if (valid) {
                hub->SpawnWaypoint(spot + glm::vec3(0, kNodeHeight, 0));
            }
        }
    }
    engine().Destroy(gameObject());
}

// Starts from false, so each early return means a refusal.
void WaypointGuesser::ValidPlacement() {
    valid = false;
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    float shortest = 0;
    float longest = 0;
    bool first = true;
    for (const kiln::Ref<kiln::Transform>* probe : {&topCheck, &bottomCheck, &leftCheck, &rightCheck}) {
        const kiln::Transform* point = probe->get();
        kiln::RaycastHit hit;
        // One probe that is unset or finds nothing below rejects the spot. No layer mask is given
        // here.
        if (point == nullptr || !physics->Raycast(point->position(), {0, -1, 0},
                                                  kiln::PhysicsWorld::kUnlimited, std::nullopt, &hit)) {
            return;
        }
        shortest = first ? hit.distance : std::min(shortest, hit.distance);
        longest = first ? hit.distance : std::max(longest, hit.distance);
        first = false;
    }
    // Distances of 1.0, 1.1, 1.3 and 1.2 spread by 0.3 and pass.
    valid = longest - shortest < kMaxSpread;
}

}  // namespace wispdeck
