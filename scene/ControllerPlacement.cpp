#include <string>

#include <glm/geometric.hpp>

#include "engine/ar/ArPlane.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Offhand.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/PlaneMeshColliderSync.h"
#include "scene/ToolDesk.h"
#include "scene/ToolDeskCursor.h"
#include "state/Location.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

// The hub's desk placement: the cursor that follows the player's gaze, the placing buttons and the tap
// that puts the desk down.

namespace wispdeck {

namespace {

// Where on the screen the player aims the desk: a little above the middle, clear of the buttons below.
constexpr glm::vec2 kAimPoint{0.5f, 0.7f};
constexpr float kAimReach = 20;
// Both placing buttons hold taps back this long, so the press itself cannot place the desk.
constexpr float kButtonGrace = 1;

}  // namespace

void Controller::WatchPlanes() {
    if (!planeManager) {
        return;
    }
    // Planes grow while they are detected; their colliders must follow so that the cursor finds them
    // without immersive AR.
    planesChanged_ =
        planeManager->planesChanged.AddListener([](const kiln::ArPlanesChangedEventArgs& change) {
            for (kiln::ArPlane* plane : change.added) {
                if (plane != nullptr && plane->GetComponent<PlaneMeshColliderSync>() == nullptr) {
                    plane->gameObject().AddComponent<PlaneMeshColliderSync>();
                }
            }
        });
}

void Controller::UpdateDeskCursor() {
    if (!toolDeskCursor) {
        return;
    }
    kiln::GameObject& cursor = toolDeskCursor->gameObject();
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (!placingToolDesk || toolDeskSpawned || !_camera || physics == nullptr) {
        cursor.SetActive(false);
        return;
    }
    const kiln::Ray aim = _camera->ViewportPointToRay(kAimPoint);
    kiln::RaycastHit hit;
    if (!physics->Raycast(aim.origin, aim.direction, kAimReach, engine().layers().GetMask({"ARMesh"}),
                          &hit)) {
        // Hidden, it keeps its last spot and verdict for a tap that comes now.
        cursor.SetActive(false);
        return;
    }
    cursor.SetActive(true);
    kiln::Transform& place = cursor.transform();
    place.SetPosition(hit.point);
    const glm::vec3 camera = _camera->transform().position();
    place.LookAt({camera.x, hit.point.y, camera.z});
}

void Controller::StartPlacingDesk() {
    if (saveScript && !saveScript->settingData.immersiveAR && planeManager) {
        planeManager->SetEnabled(true);
    }
    placingBlocked = kButtonGrace;
    placingToolDesk = true;
    if (mainUI && mainUI->openSound) {
        engine().Instantiate(mainUI->openSound, CameraPosition(), transform().rotation());
    }
}

void Controller::CancelPlacingDesk() {
    if (toolDeskSpawned) {
        return;  // a standing desk is removed with its own button
    }
    toolDeskScript = nullptr;
    placingBlocked = kButtonGrace;
    toolDeskSpawned = false;
    placingToolDesk = false;
    if (uiScript) {
        uiScript->currentMenu = "none";
    }
}

void Controller::UnplaceDesk() {
    if (_simpleFloor) {
        engine().Destroy(*_simpleFloor);
        _simpleFloor = nullptr;
    }
    if (heldEquipment) {
        engine().Destroy(heldEquipment->gameObject());
    }
    for (kiln::GameObject* item : engine().FindGameObjectsWithTag("Equipment")) {
        // A stand goes with its item.
        const auto* equipment = item->GetComponent<Equipment>();
        if (kiln::GameObject* stand = equipment != nullptr ? equipment->myTripod.get() : nullptr) {
            engine().Destroy(*stand);
        }
        engine().Destroy(*item);
    }
    heldEquipment = nullptr;
    placedCameras.clear();
    // The slots' items went with the rest.
    if (Offhand* offhand =
            mainUI && mainUI->offhandUI ? mainUI->offhandUI->GetComponent<Offhand>() : nullptr) {
        offhand->Clear();
    }
    if (toolDeskScript) {
        engine().Destroy(toolDeskScript->gameObject());
    }
    toolDeskScript = nullptr;
    toolDeskSpawned = false;
    placingToolDesk = false;
    if (uiScript) {
        uiScript->currentMenu = "none";
    }
    StartPlacingDesk();
}

void Controller::PlacementTap() {
    if (Tutorial::inTutorial && Tutorial::CurrentAction() != "deskplace") {
        return;
    }
    const bool valid = toolDeskCursor && toolDeskCursor->valid;
    if (!valid && !engine().runModes().isEditor) {
        if (popupScript) {
            popupScript->DisplayError("INVALID PLACEMENT");
        }
        return;
    }
    const kiln::Transform* cursor = toolDeskCursor ? &toolDeskCursor->transform() : nullptr;
    const glm::vec3 position = cursor != nullptr ? cursor->position() : CameraPosition();
    const glm::quat rotation = cursor != nullptr ? cursor->rotation() : glm::quat(1, 0, 0, 0);
    if (SpawnDesk(position, rotation) == nullptr) {
        return;
    }
    if (saveScript && !saveScript->settingData.immersiveAR) {
        if (planeManager) {
            planeManager->SetEnabled(false);
        }
        SpawnSimpleFloor(position);
    }
    timeDeskPlaced = TimeManager::GetTime();
    if (mainUI) {
        mainUI->currentMenu = "default";
    }
    TakeDeskHeadings();
    Tutorial::AdvanceTutorial();
}

void Controller::SpawnSimpleFloor(glm::vec3 deskPosition) {
    if (_simpleFloor) {
        engine().Destroy(*_simpleFloor);
    }
    kiln::GameObject& floor = engine().CreateObject("SimpleFloor");
    floor.SetLayer(engine().layers().NameToLayer("ARMesh"));
    floor.SetTag("ARMesh");
    floor.transform().SetPosition({deskPosition.x, deskPosition.y - 0.5f, deskPosition.z});
    floor.AddComponent<kiln::BoxCollider>().SetSize({100000, 1, 100000});
    _simpleFloor = floor;
}

void Controller::TakeDeskHeadings() {
    if (!locationScript) {
        return;
    }
    locationScript->SpawnMappingSystem();
    locationScript->SetHeading();
    if (_camera) {
        locationScript->cameraDirection = _camera->transform().eulerAngles().y;
    }
}

}  // namespace wispdeck
