/*
 * Gives the controller its waypoint lookups, view test, waypoint spawning and floor probe. The
 * lookups hand the caller's list to WaypointQueries and add what the controller has: its random
 * source, its full waypoint list or the physics world. SpawnWaypoint uses one of these lookups to
 * find a master, then adds the new node to `waypoints`, where later lookups can draw on it. The
 * path search, view test and floor probe work against the ARMesh layer.
 */
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Controller.h"
#include "scene/Waypoint.h"
#include "scene/WaypointQueries.h"

namespace wispdeck {

kiln::Ref<Waypoint> Controller::GetRandomWaypoint() {
    return WaypointQueries::GetRandomWaypoint(waypoints, engine().random());
}

kiln::Ref<Waypoint> Controller::GetClosestWaypoint(glm::vec3 position,
                                                   const std::vector<kiln::Ref<Waypoint>>& list) const {
    return WaypointQueries::GetClosestWaypoint(position, list);
}

kiln::Ref<Waypoint> Controller::GetClosestWaypointInRange(
    float range, glm::vec3 position, const std::vector<kiln::Ref<Waypoint>>& list) const {
    return WaypointQueries::GetClosestWaypointInRange(range, position, list);
}

std::vector<kiln::Ref<Waypoint>> Controller::GetWaypointsInRange(
    float range, glm::vec3 position, const std::vector<kiln::Ref<Waypoint>>& list) const {
    return WaypointQueries::GetWaypointsInRange(range, position, list);
}

std::vector<kiln::Ref<Waypoint>> Controller::GetWaypointsOutsideRange(
    float range, glm::vec3 position, const std::vector<kiln::Ref<Waypoint>>& list) const {
    return WaypointQueries::GetWaypointsOutsideRange(range, position, list);
}

kiln::Ref<Waypoint> Controller::GetRandomWaypointInRange(float range, glm::vec3 position,
                                                         const std::vector<kiln::Ref<Waypoint>>& list) {
    return WaypointQueries::GetRandomWaypointInRange(range, position, list, engine().random());
}

kiln::Ref<Waypoint> Controller::GetRandomWaypointOutsideRange(float range, glm::vec3 position,
                                                              const std::vector<kiln::Ref<Waypoint>>& list) {
    return WaypointQueries::GetRandomWaypointOutsideRange(range, position, list, waypoints,
                                                          engine().random());
}

std::vector<kiln::Ref<Waypoint>> Controller::GetPathOfWaypoints(
    glm::vec3 startingPos, glm::vec3 endingPos, const std::vector<kiln::Ref<Waypoint>>& list) {
    WaypointQueries::Obstacles mesh;
    mesh.physics = engine().FindService<kiln::PhysicsWorld>();
    // Without a physics service the mask keeps its default and the search is handed a null
    // `physics`.
    if (mesh.physics != nullptr) {
        mesh.mask = engine().layers().GetMask({"ARMesh"});
    }
    return WaypointQueries::GetPathOfWaypoints(startingPos, endingPos, list, mesh);
}

bool Controller::IsObjectInView(const kiln::GameObject& viewer, const kiln::GameObject& target,
                                glm::vec3 targetOffset, bool forwardIsPositiveZ, float size) {
    const glm::vec3 eye = viewer.transform().position();
    const glm::vec3 toTarget = target.transform().position() + targetOffset - eye;
    const float distance = glm::length(toTarget);
    // Returning here also keeps the division below away from a zero distance, as long as `size` is
    // above 0.
    if (distance < size) {
        return true;  // what is this near counts as seen wherever it is
    }
    const glm::vec3 direction = toTarget / distance;
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    // The ray ends at the target point, so a surface behind the target does not hide it. Without
    // physics nothing blocks the view.
    if (physics != nullptr &&
        physics->Raycast(eye, direction, distance, engine().layers().GetMask({"ARMesh"}), nullptr)) {
        return false;
    }
    // A positive dot product accepts the whole half-space ahead, not just the camera's frame: with
    // forward (0, 0, 1), a target at (5, 0, 1) from the eye is in view and one at (5, 0, -1) is
    // not. Passing false for forwardIsPositiveZ swaps the two.
    const glm::vec3 forward = viewer.transform().forward() * (forwardIsPositiveZ ? 1.0f : -1.0f);
    return glm::dot(forward, direction) > 0;
}

kiln::Ref<Waypoint> Controller::SpawnWaypoint(glm::vec3 position) {
    if (!waypointPrefab) {
        return nullptr;
    }
    kiln::Ref<Waypoint> parent;
    // Masters are looked for around the camera, not around `position`, and the last one in the
    // returned list becomes the parent. The new node joins `waypoints` only further down, so it
    // cannot find itself here.
    for (const kiln::Ref<Waypoint>& node :
         GetWaypointsInRange(distanceBetweenMasterWaypoints, CameraPosition(), waypoints)) {
        if (node->isMaster) {
            parent = node;
        }
    }
    kiln::GameObject& made = engine().Instantiate(waypointPrefab, position, glm::quat(1, 0, 0, 0));
    kiln::Ref<Waypoint> node = made.GetComponent<Waypoint>();
    if (!node) {
        log().Error("Controller: the waypoint template makes no Waypoint");
        engine().Destroy(made);
        return nullptr;
    }
    if (parent) {
        // Under its master's anchor, where it was made.
        made.transform().SetParent(&parent->transform(), true);
    } else {
        // With no master in range the node becomes one itself, and later spawns can attach to it.
        node->isMaster = true;
    }
    node->controlScript = *this;
    node->SetFloor();
    waypoints.push_back(node);
    prevSpawnedWaypoint = node;
    return node;
}

void Controller::SetPlayerFloor() {
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    kiln::RaycastHit hit;
    // A miss leaves playerFloor at the last floor found.
    if (physics != nullptr && physics->Raycast(transform().position(), {0, -1, 0}, kPlayerFloorReach,
                                               engine().layers().GetMask({"ARMesh"}), &hit)) {
        playerFloor = hit.point;
    }
}

kiln::Color Controller::GetLightColor() const {
    return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace wispdeck
