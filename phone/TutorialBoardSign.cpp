/*
 * Keeps a sign on its nearest waypoint, turned towards the desk, and flies a second board before
 * the camera while the tutorial step's mouseFollow is "boardfly". Start looks up the camera, the
 * hub and the waypoint. Update moves the flying board first and reads the step afterwards, so a
 * change of step reaches the board's movement one frame later. Once the step has passed, the board
 * sinks below the sign and is switched off.
 */
#include "phone/TutorialBoardSign.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "scene/Waypoint.h"

namespace wispdeck {

void TutorialBoardSign::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        _camera = renderer->mainCamera();
    }
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        controlScript = hub->GetComponent<Controller>();
    }
    FindWaypoint();
}

void TutorialBoardSign::FindWaypoint() {
    if (const Controller* hub = controlScript.get()) {
        myWaypoint = hub->GetClosestWaypoint(transform().position(), hub->waypoints);
    }
}

void TutorialBoardSign::Update() {
    const float deltaTime = engine().time().deltaTime();
    // The share of the remaining way covered this frame: 0.02 s gives 0.05. The clamp keeps a
    // frame longer than 0.4 s from carrying the board past its goal.
    const float step = std::clamp(kFollowRate * deltaTime, 0.0f, 1.0f);
    if (kiln::GameObject* board = flyingBoard.get()) {
        if (flyingTarget) {
            Fly(board->transform(), step);
        } else {
            Land(*board, step);
        }
    }

    const Tutorial::TutorialPhase* phase = Tutorial::CurrentPhase();
    if (phase != nullptr && phase->mouseFollow == "boardfly") {
        flyingTarget = true;
        if (kiln::GameObject* part = detection.get()) {
            part->SetActive(false);
        }
    } else {
        flyingTarget = false;
    }

    if (kiln::Transform* turning = propeller.get()) {
        turning->Rotate(glm::vec3(0, 0, 1), kPropellerSpeed * deltaTime);
    }
    if (kiln::Transform* pivot = aiming.get(); pivot != nullptr && flyingTarget) {
        // The turn sweeps the aim that AimDirection reads from the pivot's child; at 25 degrees
        // per second a full circle takes 14.4 s.
        pivot->Rotate(glm::vec3(0, 1, 0), kAimingSpeed * deltaTime, kiln::Space::World);
    }
    FaceDesk();
    // Made before the graph has grown, the board stays where the tutorial put it until a node appears.
    if (!myWaypoint) {
        FindWaypoint();
    }
    if (const Waypoint* node = myWaypoint.get()) {
        // Set again each frame, so the sign follows its node if the node's floor point changes.
        transform().SetPosition(node->floor);
    }
}

void TutorialBoardSign::Fly(kiln::Transform& board, float step) {
    if (!board.gameObject().activeSelf()) {
        board.gameObject().SetActive(true);
    }
    kiln::Camera* camera = _camera.get();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 eye = camera->transform().position();
    board.LookAt(eye);
    // Only the yaw found by LookAt is kept; fixed pitch and roll stop the board from tilting with
    // the camera's height.
    board.SetEulerAngles(glm::vec3(-180, board.eulerAngles().y, 0));

    const glm::vec3 direction = AimDirection();
    float reach = kAimFallback;
    if (auto* physics = engine().FindService<kiln::PhysicsWorld>()) {
        kiln::RaycastHit hit;
        if (physics->Raycast(eye, direction, kAimReach, engine().layers().GetMask({"ARMesh"}), &hit)) {
            // Half the distance keeps the board between the eye and the surface: a hit at 8 puts
            // it at 4. The fallback of 5 equals half the longest ray, so losing a far surface
            // causes no jump in reach.
            reach = hit.distance / 2;
        }
    }
    const glm::vec3 goal = eye + direction * reach;
    const glm::vec3 at = board.position();
    board.SetPosition(at + (goal - at) * step);
}

void TutorialBoardSign::Land(kiln::GameObject& board, float step) {
    kiln::Transform& pose = board.transform();
    // The goal lies 2 units below the sign, so the board leaves downwards.
    const glm::vec3 goal = transform().position() - glm::vec3(0, 2, 0);
    const glm::vec3 at = pose.position();
    pose.SetPosition(at + (goal - at) * step);
    // The height tested is relative to the board's parent. The cut-off does not wait for the goal
    // itself, which the eased move only approaches while step is below 1.
    if (pose.localPosition().y <= -1 && board.activeSelf()) {
        board.SetActive(false);
    }
}

void TutorialBoardSign::FaceDesk() {
    Controller* hub = controlScript.get();
    ToolDesk* desk = hub == nullptr ? nullptr : hub->toolDeskScript.get();
    if (desk == nullptr) {
        return;
    }
    transform().LookAt(desk->transform().position());
    // Yaw alone is kept, so a desk higher or lower than the sign does not tip it over.
    transform().SetEulerAngles(glm::vec3(0, transform().eulerAngles().y, 0));
}

glm::vec3 TutorialBoardSign::AimDirection() const {
    kiln::Transform* pivot = aiming.get();
    if (pivot == nullptr || pivot->childCount() == 0) {
        return glm::vec3(0);
    }
    return kiln::Normalize(pivot->GetChild(0).forward());
}

}  // namespace wispdeck
