#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/Tripod.h"

// The hub's tripod: whether the spot ahead takes one, and mounting the held item on it.

namespace wispdeck {

namespace {

// The stand goes this far ahead of the phone, where the player can see it.
constexpr float kStandAhead = 0.5f;
constexpr float kFloorReach = 2;
constexpr float kLegRoom = 0.3f;
// The still on the live camera's own screen is this many pixels high, whatever the screen.
constexpr float kSnapshotHeight = 960;

// The engine reads Euler angles back from a rotation with float noise of a few millionths of a degree:
// a roll of 10 can read 9.999999 and a level phone 0.0000001. The limits are meant in whole degrees, so
// the reading is taken to a thousandth first.
float Reading(float degrees) {
    return std::round(degrees * 1000) / 1000;
}

// Euler angles read 0 to 360. A phone held exactly level or exactly upright is refused as well: the
// checks were tuned on devices whose sensors are never exactly still.
bool LevelEnough(float roll) {
    const float z = std::abs(Reading(roll));
    return (z != 0 && z < 10) || (z > 350 && z < 360);
}

bool PitchAcceptable(float pitch) {
    const float x = std::abs(Reading(pitch));
    return (x != 0 && x < 45) || (x > 315 && x < 360);
}

}  // namespace

void Controller::UpdateTripodCheck() {
    const Equipment* held = heldEquipment.get();
    if (held == nullptr || !(held->liveCamera || held->uv) || !_camera) {
        return;
    }
    canTripod = false;
    const kiln::Transform& eye = _camera->transform();
    const glm::vec3 spot = eye.position() + eye.forward() * kStandAhead;
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    kiln::RaycastHit hit;
    if (physics == nullptr ||
        !physics->Raycast(spot, {0, -1, 0}, kFloorReach, engine().layers().GetMask({"ARMesh"}), &hit)) {
        tripodFail = "TOO FAR FROM GROUND";
        return;
    }
    if (hit.distance <= kLegRoom) {
        tripodFail = "NOT ENOUGH SPACE";
        return;
    }
    const glm::vec3 angles = eye.localEulerAngles();
    if (!LevelEnough(angles.z)) {
        tripodFail = "TILTED TO FAR";
        return;
    }
    // A UV light shines wherever it points; only a live camera must face the room.
    if (!held->uv && !PitchAcceptable(angles.x)) {
        tripodFail = "PITCHED TO FAR";
        return;
    }
    canTripod = true;
    tripodDist = hit.distance;
}

void Controller::TripodHeldEquipment() {
    if (Tutorial::inTutorial) {
        const std::string_view action = Tutorial::CurrentAction();
        if (action != "tripod" && (action != "tripodreveal" || !revealingHandprint)) {
            return;
        }
    }
    Equipment* item = heldEquipment.get();
    if (item == nullptr || !(item->liveCamera || item->uv)) {
        return;
    }
    if (!canTripod) {
        if (popupScript) {
            popupScript->DisplayError(tripodFail);
        }
        return;
    }
    Tutorial::AdvanceTutorial();
    item->distToGround = tripodDist;
    kiln::Transform& body = item->transform();
    body.SetParent(nullptr, true);
    if (item->liveCamera) {
        const kiln::Ref<Equipment> camera(*item);
        if (std::find(placedCameras.begin(), placedCameras.end(), camera) == placedCameras.end()) {
            placedCameras.push_back(camera);
        }
        if (_camera) {
            // Facing the player, its pitch and roll mirrored.
            const kiln::Transform& eye = _camera->transform();
            const glm::vec3 angles = eye.eulerAngles();
            body.SetPositionAndRotation(eye.position() + eye.forward() * kStandAhead,
                                        kiln::QuaternionFromEuler({-angles.x, angles.y + 180, -angles.z}));
        }
        StandOnTripod(*item);
        TakeSnapshot(*item);
    } else {
        StandOnTripod(*item);
    }
    item->CreateAnchor();
    heldEquipment = nullptr;
}

void Controller::StandOnTripod(Equipment& item) {
    if (kiln::GameObject* earlier = item.myTripod.get()) {
        engine().Destroy(*earlier);
    }
    item.myTripod = nullptr;
    if (!tripodPrefab) {
        log().Warning("Controller: no tripod template; the item stands on nothing");
        return;
    }
    kiln::GameObject& stand =
        engine().Instantiate(tripodPrefab, item.transform().position(), glm::quat(1, 0, 0, 0));
    item.myTripod = stand;
    if (auto* tripod = stand.GetComponent<Tripod>()) {
        tripod->attached = item.gameObject();
    }
}

void Controller::TakeSnapshot(Equipment& item) {
    auto* renderer = engine().FindService<kiln::Renderer>();
    kiln::Camera* camera = _camera.get();
    if (renderer == nullptr || camera == nullptr) {
        return;
    }
    // Read before the target is set: from then on the camera reports the target's size.
    const float scale = kSnapshotHeight / static_cast<float>(camera->pixelHeight());
    const int width = static_cast<int>(std::floor(scale * static_cast<float>(camera->pixelWidth())));
    const int height = static_cast<int>(std::floor(scale * static_cast<float>(camera->pixelHeight())));
    const std::uint32_t viewMask = camera->cullingMask();
    // Without a capture component the view keeps its own mask, which is what a live camera sees anyway.
    camera->SetCullingMask(captureScript ? captureScript->liveCameraSettings : viewMask);
    const kiln::Ref<kiln::RenderTexture> target =
        engine().CreateAsset<kiln::RenderTexture>(engine(), width, height, 24);
    camera->SetTargetTexture(target);
    camera->Render();
    renderer->PushActiveTarget(target.get());
    const kiln::Ref<kiln::Texture2D> still =
        engine().CreateAsset<kiln::Texture2D>(engine(), width, height, kiln::TextureFormat::RGB565);
    renderer->ReadPixels(*still, kiln::RectInt{0, 0, width, height}, 0, 0);
    still->Apply();
    if (kiln::ui::RawImage* screen = item.cameraImage.get()) {
        // Each mount takes a new still; the one before is the item's own.
        if (auto* earlier = dynamic_cast<kiln::Texture2D*>(screen->texture().get())) {
            engine().Destroy(*earlier);
        }
        screen->SetTexture(still);
    } else {
        engine().Destroy(*still);
    }
    camera->SetTargetTexture(nullptr);
    renderer->PopActiveTarget();
    engine().Destroy(*target);
    camera->SetCullingMask(captureScript ? captureScript->mainSettings : viewMask);
}

}  // namespace wispdeck
