// The ghost's actions: what it does next, the path it walks for it, the handprints it marks and the
// equipment it knocks over.
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/GhostEntity.h"
#include "scene/Waypoint.h"

namespace wispdeck {

namespace {

constexpr float kTargetRange = 20;
constexpr float kStandAwayRange = 10;
constexpr float kSmackRange = 3;

}  // namespace

// A draw of 0 to 9 keeps the current action, 10 to 29 wanders, 30 to 34 pursues (or wanders while
// the ghost is gone), 35 to 69 stands and 70 up looks. The path is rebuilt even when the action
// has not changed. Test mode leaves doing as set, but the second draw still happens: 25 or less
// marks a handprint, 75 or more knocks equipment over, and anything between does neither.
void GhostEntity::UpdateAction() {
    if (!TestMode()) {
        const int r = engine().random().Range(0, 100);
        if (r >= 10 && r <= 29) {
            doing = "wandering";
        } else if (r >= 30 && r <= 34) {
            doing = gone ? "wandering" : "pursuing";
        } else if (r >= 35 && r <= 69) {
            doing = "standing";
        } else if (r >= 70) {
            doing = "looking";
        }
    }
    GeneratePath();
    const int r2 = engine().random().Range(0, 100);
    if (r2 <= 25) {
        MarkClosestHandprint();
    } else if (r2 >= 75) {
        AttemptEquipmentSmack();
    }
}

void GhostEntity::MoveToNode(const kiln::Ref<Waypoint>& node) {
    if (node) {
        transform().SetPosition(node->transform().position());
    }
}

void GhostEntity::FillPath() {
    for (const kiln::Ref<Waypoint>& node : myWay) {
        // The nodes in myWay must be live, as they are read without a test. The player's floor
        // goes last.
        myPath.push_back(node->floor);
    }
    myPath.push_back(controlScript ? controlScript->playerFloor : glm::vec3(0));
}

void GhostEntity::GeneratePath() {
    currentPath = 0;
    myWay.clear();
    myPath.clear();
    if (!controlScript) {
        started = true;
        return;
    }
    Controller& hub = *controlScript;
    const kiln::Ref<Waypoint> w = hub.GetRandomWaypoint();
    if (doing == "wandering") {
        // Only the first walk places the ghost at a waypoint; later ones start from where it
        // stands.
        if (!started) {
            MoveToNode(w);
        }
        // The target is sought near the camera, not near the ghost, and falls back to a random
        // waypoint when none is found within 20 m.
        kiln::Ref<Waypoint> target =
            hub.GetRandomWaypointInRange(kTargetRange, CameraPosition(), hub.waypoints);
        if (!target) {
            target = hub.GetRandomWaypoint();
        }
        // With no target myWay stays empty, and FillPath leaves the player's floor as the one
        // goal.
        if (target) {
            myWay = hub.GetPathOfWaypoints(transform().position(), target->floor, hub.waypoints);
        }
        FillPath();
    } else if (doing == "pursuing") {
        if (!started) {
            MoveToNode(w);
        }
        myWay = hub.GetPathOfWaypoints(transform().position(), CameraPosition(), hub.waypoints);
        // These actions leave the path empty, so the ghost holds its place. Only a first call
        // outside the editor moves it, to a waypoint beyond 10 m from the camera if there is one.
        FillPath();
    } else if ((doing == "standing" || doing == "looking") && !started && !engine().runModes().isEditor) {
        SetYaw(engine().random().Range(0.0f, 360.0f));
        const kiln::Ref<Waypoint> spot =
            hub.GetRandomWaypointOutsideRange(kStandAwayRange, CameraPosition(), hub.waypoints);
        if (spot) {
            transform().SetPosition(spot->floor);
        }
    }
    started = true;
}

void GhostEntity::SetYaw(float yaw) {
    glm::vec3 euler = transform().eulerAngles();
    euler.y = yaw;
    transform().SetEulerAngles(euler);
}

void GhostEntity::MarkClosestHandprint() {
    if (!controlScript) {
        return;
    }
    if (const kiln::Ref<Waypoint> closest =
            controlScript->GetClosestWaypoint(transform().position(), controlScript->waypoints)) {
        closest->placedHandprint = true;
    }
}

void GhostEntity::AttemptEquipmentSmack() {
    const glm::vec3 here = transform().position();
    const Equipment* held = controlScript ? controlScript->heldEquipment.get() : nullptr;
    Equipment* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
        Equipment* item = object->GetComponent<Equipment>();
        // A tagged part of an item (a beam's volume) carries no Equipment of its own.
        if (item == nullptr || item == held) {
            continue;
        }
        const float distance = glm::distance(object->transform().position(), here);
        if (distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    if (best == nullptr || bestDistance >= kSmackRange) {
        return;
    }
    best->noisesMade = 1;
    best->ResetVariables();
    // Set after ResetVariables so that the 100 stands whatever the reset writes.
    best->timeToKeepThrown = 100;
    kiln::Rigidbody* body = best->rb ? best->rb.get() : best->GetComponent<kiln::Rigidbody>();
    // An item without a body still counts as thrown but gets no push.
    if (body == nullptr) {
        return;
    }
    body->SetFrozen(false);
    kiln::Random& random = engine().random();
    // One statement per axis fixes the order of the draws, which C++ leaves open for constructor
    // arguments. The y range is positive, so the push always has an upward part.
    glm::vec3 force;
    force.x = random.Range(-1.0f, 1.0f);
    force.y = random.Range(0.5f, 1.5f);
    force.z = random.Range(-1.0f, 1.0f);
    body->AddForce(force, kiln::ForceMode::Impulse);
    glm::vec3 torque;
    torque.x = random.Range(-1.0f, 1.0f);
    torque.y = random.Range(-1.0f, 1.0f);
    torque.z = random.Range(-1.0f, 1.0f);
    body->AddTorque(torque, kiln::ForceMode::Impulse);
}

}  // namespace wispdeck
