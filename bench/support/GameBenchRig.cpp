#include "bench/support/GameBenchRig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <glm/geometric.hpp>

#include "app/AppOptions.h"
#include "app/PhoneMotion.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "phone/MainUI.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/ToolDesk.h"
#include "scene/Waypoint.h"
#include "scenes/GhostEffectTemplates.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck::bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wispdeck-bench-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary data folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameFrameRig::GameFrameRig(int threads) {
    ParsedOptions parsed = ParseOptions({"--headless", "--ntp-local", "--data-dir", folder_.path().string(),
                                         "--frame-time", "1/60", "--window", "540x1200"});
    if (!parsed.error.empty()) {
        throw std::runtime_error(parsed.error);
    }
    run_ = std::make_unique<GameRun>(parsed.options);
    kiln::Log& log = engine().log();
    log.SetConsole(false);
    heard_ = log.Subscribe([this](const kiln::LogMessage& message) {
        if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
            faults_.push_back(message.text);
        }
    });
    engine().GetService<kiln::Renderer>().settings().threads = threads;
    engine().BuildStartScene("Game");
}

GameFrameRig::~GameFrameRig() {
    engine().Shutdown();
    run_.reset();
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
}

bool GameFrameRig::WarmUp(std::string& why) {
    kiln::GameObject* manager = engine().Find("GameManager");
    kiln::GameObject* hub = engine().Find("Controller");
    kiln::GameObject* phone = engine().Find("Phone");
    if (manager == nullptr || hub == nullptr || phone == nullptr) {
        why = "the game scene lacks its GameManager, Controller or Phone";
        return false;
    }
    SaveManager& save = *manager->GetComponent<SaveManager>();
    auto& session = engine().GetService<kiln::ArSession>();
    int frame = 0;
    for (; frame < kMaxWarmUpFrames && (save.fileWriting || !TimeManager::validTime || !session.tracking());
         ++frame) {
        Frame();
    }
    if (frame == kMaxWarmUpFrames) {
        why = "start-up did not finish: the save, the clock or tracking";
        return false;
    }
    auto* controller = hub->GetComponent<Controller>();
    auto* shell = phone->GetComponent<MainUI>();
    if (controller == nullptr || shell == nullptr) {
        why = "the game scene lacks its Controller or MainUI component";
        return false;
    }
    save.gameData.agreedToPolicies = true;
    controller->firstTime = false;
    save.gameData.prevDailyRewardClaimedTime = TimeManager::GetTime();
    shell->currentMenu = "none";
    for (int i = 0; i < kSettledFrames; ++i) {
        Frame();
    }
    return true;
}

void GameFrameRig::Frame(float panDegrees) {
    PhoneMotion::Turn(engine().GetService<kiln::ArSession>().phone(), panDegrees, 0);
    engine().Frame(kFrameTime);
}

namespace {

// Every shop id the desk creates an item for: with all of them bought it carries twenty-two items.
const std::vector<std::string> kEveryItem = {"clipboard",
                                             "clipboardupgrade1",
                                             "motionsensor",
                                             "motionsensorupgrade1",
                                             "motionsensorupgrade2",
                                             "motionsensorupgrade3",
                                             "emf",
                                             "candles",
                                             "compass",
                                             "dowsingrod",
                                             "bell",
                                             "uv",
                                             "uvupgrade1",
                                             "livecamera",
                                             "cameraupgrade1",
                                             "cameraupgrade2",
                                             "cameraupgrade3"};

}  // namespace

// The desk placed on the floor a metre and a half ahead of the phone, turned to face it, with every
// item bought and standing on it; the player looks at it, so its monitor shows.
bool PlaceFullDesk(kiln::Engine& engine, std::string& why) {
    Controller& hub = *engine.Find("Controller")->GetComponent<Controller>();
    SaveManager& save = *engine.Find("GameManager")->GetComponent<SaveManager>();
    const kiln::Camera* eye = engine.GetService<kiln::Renderer>().mainCamera();
    if (eye == nullptr) {
        why = "the game scene has no main camera";
        return false;
    }
    glm::vec3 ahead = eye->transform().forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    glm::vec3 spot = eye->transform().position() + ahead * 1.5f;
    spot.y = 0;
    if (hub.SpawnDesk(spot, kiln::LookRotation(-ahead)) == nullptr) {
        why = "the desk could not be placed";
        return false;
    }
    save.gameData.purchasedShopItems = kEveryItem;
    hub.playerViewingToolDesk = true;
    return true;
}

// A ghost area there, listed by the hub as its own spawning lists one.
bool AddArea(kiln::Engine& engine, glm::vec3 at) {
    Controller& hub = *engine.FindObjectOfType<Controller>();
    auto* area = engine.Instantiate(hub.interactionPrefab, at, {1, 0, 0, 0}).GetComponent<GhostInteraction>();
    if (area == nullptr) {
        return false;
    }
    hub.ghostAreas.emplace_back(*area);
    return true;
}

// The haunt in front of the player: a small graph on the floor between the phone and the desk, the ghost
// on it shown, an area over it and a cloud releasing orbs and trails.
bool StartHaunt(kiln::Engine& engine, int nodes, std::string& why) {
    Controller& hub = *engine.FindObjectOfType<Controller>();
    const kiln::Camera* eye = engine.GetService<kiln::Renderer>().mainCamera();
    if (eye == nullptr || !hub.ghostPrefab || !hub.interactionPrefab) {
        why = "the game scene lacks its camera or the ghost's templates";
        return false;
    }
    glm::vec3 ahead = eye->transform().forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    const glm::vec3 origin = eye->transform().position();
    // A room-sized field of nodes at hand height, in rows across the view.
    const int across = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(nodes))));
    for (int i = 0; i < nodes; ++i) {
        const float row = static_cast<float>(i / across);
        const float column = static_cast<float>(i % across) - static_cast<float>(across) / 2;
        const glm::vec3 spot = origin + ahead * (0.8f + 0.25f * row) + side * (0.25f * column);
        if (!hub.SpawnWaypoint({spot.x, 1.0f, spot.z})) {
            why = "the waypoint template makes no node";
            return false;
        }
    }
    const glm::vec3 stand = origin + ahead * 2.0f;
    hub.ghostScript = engine.Instantiate(hub.ghostPrefab, {stand.x, 0, stand.z}, kiln::LookRotation(-ahead))
                          .GetComponent<GhostEntity>();
    auto* cloud =
        engine
            .Instantiate(engine.GetTemplate(GhostEffectTemplates::kCloud), stand + side * 0.5f, {1, 0, 0, 0})
            .GetComponent<GhostEffectArea>();
    if (!hub.ghostScript || cloud == nullptr || !AddArea(engine, {stand.x, 1.0f, stand.z})) {
        why = "the ghost's templates make no ghost, area or cloud";
        return false;
    }
    cloud->lifespan = 1000;
    cloud->orbSpawnRate = 3;
    cloud->orbSpawnDistance = 0.05f;
    cloud->trailSpawnRate = 0.5f;
    cloud->trailSpawnDistance = 0.05f;
    return true;
}

// Areas over the desk, so that every item on it stands in one and reads.
bool CoverDesk(kiln::Engine& engine, std::string& why) {
    Controller& hub = *engine.FindObjectOfType<Controller>();
    if (!hub.toolDeskScript) {
        why = "no desk to cover";
        return false;
    }
    const kiln::Transform& desk = hub.toolDeskScript->transform();
    for (float along : {-0.6f, 0.0f, 0.6f}) {
        const glm::vec3 at = desk.position() + desk.right() * along + glm::vec3(0, 0.8f, 0);
        if (!AddArea(engine, at)) {
            why = "the area template makes no area";
            return false;
        }
    }
    return true;
}

// Mounts the desk's live cameras, up to `count`, on stands half a metre ahead of the phone, as the player
// does with the tripod button: each taken into the hand, the phone turned a little between them.
bool MountCameras(GameFrameRig& rig, int count, std::string& why) {
    kiln::Engine& engine = rig.engine();
    Controller& hub = *engine.FindObjectOfType<Controller>();
    std::vector<Equipment*> cameras;
    for (Equipment* item : engine.FindObjectsOfType<Equipment>()) {
        if (item->liveCamera && static_cast<int>(cameras.size()) < count) {
            cameras.push_back(item);
        }
    }
    if (static_cast<int>(cameras.size()) < count) {
        why = "the desk has fewer live cameras than asked for";
        return false;
    }
    kiln::SimulatedPhone& phone = engine.GetService<kiln::ArSession>().phone();
    // The stands go on the floor just ahead, which the player looks down at first so that it is scanned.
    PhoneMotion::Turn(phone, 0, 60);
    for (int i = 0; i < 3 * kSettledFrames; ++i) {
        rig.Frame(0);
    }
    PhoneMotion::Turn(phone, 0, -60);
    // A phone held exactly level is refused a stand; a person's hand never is.
    PhoneMotion::Roll(phone, 2);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Equipment& camera = *cameras[i];
        camera.RemoveAnchor();
        camera.transform().SetParent(&hub.itemHolder->transform(), false);
        camera.transform().SetLocalPosition({0, 0, 0});
        camera.transform().SetLocalRotation({1, 0, 0, 0});
        hub.heldEquipment = camera;
        rig.Frame(i == 0 ? 0.0f : 15.0f);
        hub.TripodHeldEquipment();
        if (!camera.myTripod) {
            why = "a live camera was refused its stand: " + hub.tripodFail;
            return false;
        }
    }
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        rig.Frame(-15.0f);
    }
    PhoneMotion::Roll(phone, -2);
    return true;
}

void ShowGhost(kiln::Engine& engine) {
    engine.FindObjectOfType<Controller>()->AppearGhost();
}

}  // namespace wispdeck::bench
