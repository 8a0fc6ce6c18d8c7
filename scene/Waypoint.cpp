#include "scene/Waypoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/WaypointQueries.h"

namespace wispdeck {

void Waypoint::SetFloor() {
    floor = transform().position();
}

void Waypoint::SetFCost(const Waypoint& comingFrom) {
    WaypointQueries::Obstacles mesh;
    mesh.physics = engine().FindService<kiln::PhysicsWorld>();
    if (mesh.physics != nullptr) {
        mesh.mask = engine().layers().GetMask({"ARMesh"});
    }
    SetFCost(WaypointQueries::Blocked(mesh, comingFrom.transform().position(), transform().position()));
}

void Waypoint::SetFCost(bool stepBlocked) {
    fCost = gCost + hCost + (stepBlocked ? kBlockedStepPenalty : 0.0f);
}

}  // namespace wispdeck
