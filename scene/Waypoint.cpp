/*
 * Runs a graph node from its creation through its periodic refresh. Start picks a random
 * direction, links the nearest other node and reads the refresh interval. Update counts that
 * interval down and, if the camera or the ghost is near, finds the floor first and then places the
 * handprint and the item, because the item stands on that floor. The SetFCost overloads serve the
 * path search and work from the gCost and hCost set beforehand.
 */
#include "scene/Waypoint.h"
#include "scene/RoomAnchor.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/CursedItem.h"
#include "scene/Handprint.h"
#include "scene/WaypointQueries.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

// Without a physics service the pointer stays null, so callers test it before casting a ray.
WaypointQueries::Obstacles ScannedMesh(kiln::Engine& engine) {
    WaypointQueries::Obstacles mesh;
    mesh.physics = engine.FindService<kiln::PhysicsWorld>();
    if (mesh.physics != nullptr) {
        mesh.mask = engine.layers().GetMask({"ARMesh"});
    }
    return mesh;
}

// Tests for NaN only.
bool Finite(glm::vec3 v) {
    return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z);
}

}  // namespace

void Waypoint::Start() {
    const glm::vec2 direction = kiln::Normalize(engine().random().insideUnitCircle());
    // With z at 0 the handprint is looked for in the world's vertical x-y plane.
    placedDirection = glm::vec3(direction.x, direction.y, 0);
    if (isMaster) {
        CreateAnchor();
    }
    Controller* hub = controlScript.get();
    if (hub == nullptr) {
        return;
    }
    // The nearest other node, the first of equals; this node is listed already.
    const glm::vec3 here = transform().position();
    float best = 0;
    for (const kiln::Ref<Waypoint>& node : hub->waypoints) {
        const Waypoint* other = node.get();
        if (other == nullptr || other == this) {
            continue;
        }
        const float distance = glm::distance(other->transform().position(), here);
        // The empty myClosest admits the first candidate. One set before Start would stay, as no
        // distance is below the initial best of 0.
        if (!myClosest || distance < best) {
            best = distance;
            myClosest = node;
        }
    }
    if (SaveManager* save = hub->saveScript.get()) {
        updateFrequency = save->settingData.waypointUpdateFrequency;
    }
}

// Without a hub the node neither counts down nor refreshes.
void Waypoint::Update() {
    Controller* hub = controlScript.get();
    if (hub == nullptr) {
        return;
    }
    if (kiln::GameObject* marker = floorSphere.get();
        marker != nullptr && marker->activeSelf() != hub->testMode) {
        marker->SetActive(hub->testMode);
    }
    // updateFrequency is a time span, not a rate. With 0.5, a timer that reaches -0.2 is set to
    // 0.3.
    timeTillUpdate -= engine().time().deltaTime();
    if (timeTillUpdate > 0) {
        return;
    }
    // What a long frame overshoots carries over, so the node catches up one refresh a frame.
    timeTillUpdate += updateFrequency;
    // Tested after the timer is reset, so a node that someone approaches waits for its next turn.
    if (!SomeoneNear()) {
        return;
    }
    SetFloor();
    if (placedHandprint) {
        PlaceHandprint();
    }
    if (placedItem) {
        PlaceItem();
    }
}

bool Waypoint::SomeoneNear() const {
    const glm::vec3 here = transform().position();
    const auto* renderer = engine().FindService<kiln::Renderer>();
    if (const kiln::Camera* camera = renderer == nullptr ? nullptr : renderer->mainCamera();
        camera != nullptr && glm::distance(camera->transform().position(), here) <= kRefreshRange) {
        return true;
    }
    const kiln::GameObject* ghost = engine().FindWithTag("GhostEntity");
    return ghost != nullptr && glm::distance(ghost->transform().position(), here) <= kRefreshRange;
}

// Falls back in two steps when the ray misses: first the mean floor height of nodes within three
// node spacings, then a fixed drop. Neighbour floors at -1.0 and -1.2 give -1.1.
void Waypoint::SetFloor() {
    const glm::vec3 here = transform().position();
    const WaypointQueries::Obstacles mesh = ScannedMesh(engine());
    kiln::RaycastHit hit;
    if (mesh.physics != nullptr && mesh.physics->Raycast(here, {0, -1, 0}, kFloorReach, mesh.mask, &hit)) {
        floor = hit.point;
    } else {
        std::vector<kiln::Ref<Waypoint>> around;
        if (const Controller* hub = controlScript.get()) {
            around =
                WaypointQueries::GetWaypointsInRange(3 * hub->distanceBetweenWaypoints, here, hub->waypoints);
        }
        if (around.empty()) {
            floor = here - glm::vec3(0, kFallbackDrop, 0);
        } else {
            float height = 0;
            for (const kiln::Ref<Waypoint>& node : around) {
                height += node->floor.y;
            }
            floor = glm::vec3(here.x, height / static_cast<float>(around.size()), here.z);
        }
    }
    // A NaN floor would make the marker's position invalid, so the marker stays where it was.
    if (kiln::GameObject* marker = floorSphere.get(); marker != nullptr && Finite(floor)) {
        marker->transform().SetPosition(floor);
    }
}

void Waypoint::SetFCost(const Waypoint& comingFrom) {
    SetFCost(WaypointQueries::Blocked(ScannedMesh(engine()), comingFrom.transform().position(),
                                      transform().position()));
}

void Waypoint::SetFCost(bool stepBlocked) {
    // With gCost 2 and hCost 3 an open step costs 5, a blocked one 15.
    fCost = gCost + hCost + (stepBlocked ? kBlockedStepPenalty : 0.0f);
}

// Moves the existing print, or makes one on the first hit. When the ray misses, an existing print
// stays where it is.
void Waypoint::PlaceHandprint() {
    const WaypointQueries::Obstacles mesh = ScannedMesh(engine());
    kiln::RaycastHit hit;
    if (mesh.physics == nullptr ||
        !mesh.physics->Raycast(transform().position(), kiln::Normalize(placedDirection), kHandprintReach,
                               mesh.mask, &hit)) {
        return;
    }
    kiln::GameObject* print = myHandprint ? &myHandprint->gameObject() : nullptr;
    if (print != nullptr) {
        print->transform().SetPosition(hit.point);
    } else if (handprintPrefab) {
        kiln::GameObject& made = engine().Instantiate(handprintPrefab, hit.point, glm::quat(1, 0, 0, 0));
        myHandprint = made.GetComponent<Handprint>();
        if (!myHandprint) {
            log().Error("Waypoint: the handprint template makes no Handprint");
            // Otherwise an unreferenced object would be left behind at each refresh, since
            // myHandprint stays empty and the next one tries again.
            engine().Destroy(made);
            return;
        }
        print = &made;
    } else {
        return;
    }
    // Aims the print along the surface normal, away from the wall.
    print->transform().LookAt(print->transform().position() + hit.normal);
}

// The floor must be current, which Update ensures by calling SetFloor first.
void Waypoint::PlaceItem() {
    if (myItem) {
        myItem->transform().SetPosition(floor);
        return;
    }
    if (!itemPrefab) {
        return;
    }
    kiln::GameObject& made = engine().Instantiate(itemPrefab, floor, glm::quat(1, 0, 0, 0));
    myItem = made.GetComponent<CursedItem>();
    if (!myItem) {
        log().Error("Waypoint: the cursed item template makes no CursedItem");
        engine().Destroy(made);
    }
}

void Waypoint::CreateAnchor() {
    RoomAnchor::Replace(gameObject());
}

void Waypoint::RemoveAnchor() {
    RoomAnchor::Remove(gameObject());
}

}  // namespace wispdeck
