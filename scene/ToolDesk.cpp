/*
 * Sets up the equipment desk when it is created and keeps it current afterwards. Awake finds the
 * controller, through which the save and the placed cameras are reached, then loads the skin,
 * anchors the desk and fills its evidence holders. Each Update keeps the camera index in range,
 * fills the monitor, creates bought equipment, follows the floor and tests whether the desk is in
 * view, which decides what is shown. The camera index and the controller's viewing flag are shared
 * between these steps. An empty controller reference counts as no save and no cameras throughout.
 */
#include "scene/ToolDesk.h"
#include "scene/RoomAnchor.h"

#include <array>
#include <string>

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "evidence/PhotoMedia.h"
#include "evidence/SoundMedia.h"
#include "evidence/VideoMedia.h"
#include "scene/ActiveSwitch.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

// One row of what the desk creates once its shop id is bought, in the order the rows are walked. The
// candles row has no single spawn point: it fills the three candle points and the lighter's.
struct SpawnRow {
    const char* shopId;
    // Pointers to members, applied with this->*, let one constant table serve every desk.
    kiln::Template ToolDesk::*prefab;
    kiln::Ref<kiln::GameObject> ToolDesk::*spawn;
    bool ToolDesk::*spawned;
};
// Rows may share a template, as the four motion sensor rows do, but not a spawn point or flag. The
// size must match the rows: an unfilled entry would hold null pointers.
const std::array<SpawnRow, 17> kSpawnRows = {{
    {"clipboard", &ToolDesk::clipboardPrefab, &ToolDesk::clipboard1Spawn, &ToolDesk::clipboard1Spawned},
    {"clipboardupgrade1", &ToolDesk::clipboardPrefab, &ToolDesk::clipboard2Spawn,
     &ToolDesk::clipboard2Spawned},
    {"motionsensor", &ToolDesk::motionPrefab, &ToolDesk::motion1Spawn, &ToolDesk::motion1Spawned},
    {"motionsensorupgrade1", &ToolDesk::motionPrefab, &ToolDesk::motion2Spawn, &ToolDesk::motion2Spawned},
    {"motionsensorupgrade2", &ToolDesk::motionPrefab, &ToolDesk::motion3Spawn, &ToolDesk::motion3Spawned},
    {"motionsensorupgrade3", &ToolDesk::motionPrefab, &ToolDesk::motion4Spawn, &ToolDesk::motion4Spawned},
    {"emf", &ToolDesk::EMFPrefab, &ToolDesk::EMFSpawn, &ToolDesk::EMFSpawned},
    {"candles", &ToolDesk::candlePrefab, nullptr, &ToolDesk::candlesSpawned},
    {"compass", &ToolDesk::compassPrefab, &ToolDesk::compassSpawn, &ToolDesk::compassSpawned},
    {"dowsingrod", &ToolDesk::dowsingPrefab, &ToolDesk::dowsingSpawn, &ToolDesk::dowsingSpawned},
    {"bell", &ToolDesk::bellPrefab, &ToolDesk::bellSpawn, &ToolDesk::bellSpawned},
    {"uv", &ToolDesk::uvPrefab, &ToolDesk::uv1Spawn, &ToolDesk::uv1Spawned},
    {"uvupgrade1", &ToolDesk::uvPrefab, &ToolDesk::uv2Spawn, &ToolDesk::uv2Spawned},
    {"livecamera", &ToolDesk::cameraPrefab, &ToolDesk::camera1Spawn, &ToolDesk::camera1Spawned},
    {"cameraupgrade1", &ToolDesk::cameraPrefab, &ToolDesk::camera2Spawn, &ToolDesk::camera2Spawned},
    {"cameraupgrade2", &ToolDesk::cameraPrefab, &ToolDesk::camera3Spawn, &ToolDesk::camera3Spawned},
    {"cameraupgrade3", &ToolDesk::cameraPrefab, &ToolDesk::camera4Spawn, &ToolDesk::camera4Spawned},
}};

kiln::Ref<kiln::Texture> TextureOf(const kiln::Ref<kiln::ui::RawImage>& image) {
    const kiln::ui::RawImage* live = image.get();
    return live == nullptr ? kiln::Ref<kiln::Texture>() : live->texture();
}

void Show(const kiln::Ref<kiln::ui::RawImage>& image, kiln::Ref<kiln::Texture> texture) {
    if (kiln::ui::RawImage* live = image.get()) {
        live->SetTexture(std::move(texture));
    }
}

void FitTo(const kiln::Ref<kiln::ui::AspectRatioFitter>& fitter, float ratio) {
    if (kiln::ui::AspectRatioFitter* live = fitter.get()) {
        live->SetAspectRatio(ratio);
    }
}

}  // namespace

void ToolDesk::Awake() {
    if (kiln::GameObject* hubObject = engine().Find("Controller")) {
        if (Controller* hub = hubObject->GetComponent<Controller>()) {
            controlScript = *hub;
        }
    }
    const Controller* hub = controlScript.get();
    const SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    // The skin goes first because the holders have to exist when UpdateEvidence runs; it skips
    // slots whose holder is missing.
    LoadDeskSkin(save == nullptr ? std::string() : save->gameData.skins.desk);
    CreateAnchor();
    UpdateEvidence();
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            locationStartPosition = camera->transform().position();
        }
    }
    // With no fix yet the desk's origin is 0, 0, which the location component treats as unknown.
    const auto* session = engine().FindService<kiln::ArSession>();
    const std::optional<kiln::LocationInfo> location =
        session == nullptr ? std::nullopt : session->lastKnownLocation();
    locationStartLat = location ? static_cast<float>(location->latitude) : 0;
    locationStartLon = location ? static_cast<float>(location->longitude) : 0;
}

void ToolDesk::Update() {
    Controller* hub = controlScript.get();
    const int cameras = hub == nullptr ? 0 : static_cast<int>(hub->placedCameras.size());
    // The list may be shorter than when the index was chosen: with index 3 and two cameras left, 3
    // > 1 returns to the first. An empty list gives 0 > -1, so the index is 0 then as well.
    if (currentCameraViewing > cameras - 1) {
        currentCameraViewing = 0;
    }
    // The monitor follows what the viewing test said last frame; the parts follow this frame's answer.
    ShowMonitor(hub != nullptr && hub->playerViewingToolDesk);
    SpawnEquipment();
    AdjustToFloor();
    auto* renderer = engine().FindService<kiln::Renderer>();
    kiln::Camera* eye = renderer == nullptr ? nullptr : renderer->mainCamera();
    // Without a main camera the flag keeps its last value, so the desk stays as it was shown.
    if (hub != nullptr && eye != nullptr) {
        hub->playerViewingToolDesk =
            hub->IsObjectInView(eye->gameObject(), gameObject(), {0, 0.5f, 0}, true, size);
    }
    ShowParts(hub != nullptr && hub->playerViewingToolDesk);
}

// Relies on Update having brought currentCameraViewing into range, since it indexes placedCameras
// without a check of its own.
void ToolDesk::ShowMonitor(bool viewing) {
    Controller* hub = controlScript.get();
    const bool anyCamera = hub != nullptr && !hub->placedCameras.empty();
    const bool pictures = viewing && anyCamera;
    SetObjectActive(cameraImage, pictures);
    SetObjectActive(renderImage, pictures);
    SetObjectActive(detectionImage, pictures);
    kiln::ui::Text* label = cameraLabel.get();
    if (!pictures) {
        // A viewed desk with no cameras shows the no-signal text; an unviewed one gets an empty
        // label.
        if (label != nullptr) {
            label->SetText(viewing ? "NO SIGNAL..." : "");
        }
        return;
    }
    // When pictures is true the controller exists and the list is not empty; the entry itself can
    // still be null, which clears all three pictures.
    const Equipment* camera = hub->placedCameras[static_cast<std::size_t>(currentCameraViewing)].get();
    Show(cameraImage, camera == nullptr ? nullptr : TextureOf(camera->cameraImage));
    Show(renderImage, camera == nullptr ? nullptr : TextureOf(camera->renderImage));
    Show(detectionImage, camera == nullptr ? nullptr : kiln::Ref<kiln::Texture>(camera->detectionTexture));
    if (label != nullptr) {
        label->SetText(">>> CAMERA " + std::to_string(currentCameraViewing + 1) + " <<<");
    }
    // A fitter takes its ratio only from a picture that is there; a missing one keeps the last ratio.
    const kiln::Ref<kiln::Texture> shown = TextureOf(cameraImage);
    // The camera picture sets the ratio for all three so that they keep the same shape, 1920 by
    // 1080 giving about 1.78. The height test prevents a division by zero.
    if (const kiln::Texture* texture = shown.get(); texture != nullptr && texture->height() > 0) {
        const float ratio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        FitTo(cameraFitter, ratio);
        FitTo(renderFitter, ratio);
        FitTo(detectionFitter, ratio);
    }
}

// Repeats the picture switch from ShowMonitor with this frame's answer, so a change of view takes
// effect at once. The renderers are switched off rather than the desk object, whose Update must go
// on running to notice the player looking back.
void ToolDesk::ShowParts(bool viewing) {
    SetDrawn(renderers, viewing);
    const Controller* hub = controlScript.get();
    const bool anyCamera = hub != nullptr && !hub->placedCameras.empty();
    SetObjectActive(cameraImage, viewing && anyCamera);
    SetObjectActive(renderImage, viewing && anyCamera);
    SetObjectActive(detectionImage, viewing && anyCamera);
    SetObjectActive(cameraLabel, viewing);
    // Evidence props are children of their holders, so they are hidden with them.
    for (const kiln::Ref<kiln::GameObject>* object :
         {&prevButton, &nextButton, &evidence1Holder, &evidence2Holder, &evidence3Holder, &evidence4Holder,
          &evidence5Holder}) {
        SetActive(*object, viewing);
    }
}

void ToolDesk::AdjustToFloor() {
    const Controller* hub = controlScript.get();
    const SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    auto* body = gameObject().GetComponent<kiln::Rigidbody>();
    if (save == nullptr || !save->settingData.deskPlacementAdjust || physics == nullptr || body == nullptr) {
        return;
    }
    kiln::RaycastHit hit;
    // Starting 2 above and reaching 4 down covers floors up to 2 above or below the desk: from y =
    // 0.5 the ray runs from 2.5 to -1.5. Only the ARMesh layer counts, so things on other layers
    // are not taken for the floor.
    const glm::vec3 raised = transform().position() + glm::vec3(0, 2, 0);
    if (physics->Raycast(raised, {0, -1, 0}, 4, engine().layers().GetMask({"ARMesh"}), &hit)) {
        body->MovePosition(hit.point);
    }
}

void ToolDesk::SpawnEquipment() {
    const Controller* hub = controlScript.get();
    const SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    if (save == nullptr) {
        return;
    }
    // The purchase count serves as the change test: the table is walked only when it differs from
    // the count at the last walk. With no purchases nothing is walked, as prevShopAmt starts at 0.
    const int bought = static_cast<int>(save->gameData.purchasedShopItems.size());
    if (prevShopAmt == bought) {
        return;
    }
    const auto create = [this](const kiln::Template& prefab, const kiln::Ref<kiln::GameObject>& spawn) {
        const kiln::GameObject* point = spawn.get();
        if (point == nullptr || !prefab) {
            return;
        }
        kiln::GameObject& item =
            engine().Instantiate(prefab, point->transform().position(), point->transform().rotation());
        if (auto* equipment = item.GetComponent<Equipment>()) {
            equipment->mySpawn = spawn;
        }
    };
    const auto walk = [&](const SpawnRow& row) {
        if (this->*row.spawned || !save->CheckIfBought(row.shopId)) {
            return;
        }
        if (row.spawn == nullptr) {
            for (const kiln::Ref<kiln::GameObject>* candle : {&candle1Spawn, &candle2Spawn, &candle3Spawn}) {
                create(candlePrefab, *candle);
            }
            create(lighterPrefab, lighterSpawn);
        } else {
            create(this->*row.prefab, this->*row.spawn);
        }
        // Set even when a point or template was missing, so the row is tried only once.
        this->*row.spawned = true;
    };
    for (const SpawnRow& row : kSpawnRows) {
        walk(row);
    }
    prevShopAmt = bought;
}

void ToolDesk::UpdateEvidence() {
    // Counted before any early return, so a call without a save counts too.
    ++evidenceRebuilds_;
    // Old props go first; a call without a save therefore leaves the holders empty.
    for (const kiln::Ref<kiln::GameObject>& prop : evidences) {
        if (kiln::GameObject* live = prop.get()) {
            engine().Destroy(*live);
        }
    }
    evidences.clear();
    const Controller* hub = controlScript.get();
    const SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    if (save == nullptr) {
        return;
    }
    const std::array<const kiln::Ref<kiln::GameObject>*, 5> holders = {
        &evidence1Holder, &evidence2Holder, &evidence3Holder, &evidence4Holder, &evidence5Holder};
    const std::vector<Evidence>& desk = save->gameData.deskEvidence;
    // Entry i belongs to holder i, and anything past the fifth is not shown. A skipped entry
    // leaves its holder empty rather than moving later ones up: with an unknown type at index 1,
    // index 2 still uses the third holder.
    for (std::size_t i = 0; i < desk.size() && i < holders.size(); ++i) {
        kiln::GameObject* holder = holders[i]->get();
        const Evidence& evidence = desk[i];
        const kiln::Template* prefab = evidence.type == "photo"   ? &photographPrefab
                                       : evidence.type == "video" ? &dvdPrefab
                                       : evidence.type == "sound" ? &cassettePrefab
                                                                  : nullptr;
        if (holder == nullptr || prefab == nullptr || !*prefab) {
            continue;
        }
        kiln::GameObject& prop =
            engine().Instantiate(*prefab, holder->transform().position(), holder->transform().rotation());
        prop.transform().SetParent(&holder->transform(), true);
        // The first media component found, in the order photo, video, sound, receives the evidence
        // id.
        if (auto* photo = prop.GetComponentInChildren<PhotoMedia>(true)) {
            photo->myEvidence = evidence.id;
        } else if (auto* video = prop.GetComponentInChildren<VideoMedia>(true)) {
            video->myEvidence = evidence.id;
        } else if (auto* sound = prop.GetComponentInChildren<SoundMedia>(true)) {
            sound->myEvidence = evidence.id;
        }
        evidences.emplace_back(prop);
    }
}

void ToolDesk::ChangeCamera(int amount) {
    const Controller* hub = controlScript.get();
    // This is -1 with no controller or no cameras, which forces the index to 0 below.
    const int last = hub == nullptr ? -1 : static_cast<int>(hub->placedCameras.size()) - 1;
    // With three cameras, 2 + 1 = 3 passes last and gives 0, and 0 - 1 gives 2. Overshoot is not
    // carried on: 2 + 2 also gives 0.
    currentCameraViewing += amount;
    if (last < 0) {
        currentCameraViewing = 0;
    } else if (currentCameraViewing < 0) {
        currentCameraViewing = last;
    } else if (currentCameraViewing > last) {
        currentCameraViewing = 0;
    }
}

void ToolDesk::CreateAnchor() {
    RoomAnchor::Replace(gameObject());
}

void ToolDesk::RemoveAnchor() {
    RoomAnchor::Remove(gameObject());
}

}  // namespace wispdeck
