/*
 * Drives the scene from one hub: menu prompts, waypoints, ghosts, the held item and touches.
 * StartUp collects the camera, the AR session and the save, and hands the save and location
 * scripts a reference back to the hub. Update then settles the menus, runs the timed spawning and
 * handles touches last; without a save it does nothing. Guessing, growing and spawning wait until
 * the desk is placed, and the waypoints they work from decide where and how often ghost areas
 * appear.
 */
#include "scene/Controller.h"

#include <array>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "phone/MainUI.h"
#include "phone/Tutorial.h"
#include "scene/Equipment.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "state/Location.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

std::string Controller::GetRandomEvidenceType() {
    static constexpr std::array<const char*, 8> kTypes = {"clipboard", "handprint", "ghost", "ghostorb",
                                                          "thrown",    "photo",     "video", "sound"};
    // The bound 8 is the table's size; the two must change together.
    return kTypes[static_cast<std::size_t>(engine().random().Range(0, 8))];
}

void Controller::Start() {
    StartUp();
}

void Controller::StartUp() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        _camera = renderer->mainCamera();
    }
    if (poseTrack) {
        poseTrack->SetEnabled(!engine().runModes().isEditor);
    }
    deskSelectAllowed = true;
    archiveSelectAllowed = true;
    if (mainUI) {
        mainUI->currentMenu = "none";
    }
    _session = engine().FindService<kiln::ArSession>();
    sessionScript = _session;
    WatchPlanes();
    if (kiln::GameObject* manager = engine().Find("GameManager")) {
        saveScript = manager->GetComponent<SaveManager>();
        locationScript = manager->GetComponent<Location>();
    }
    if (locationScript) {
        locationScript->controlScript = *this;
    }
    // The rest of the start-up reads the save, and Update tests the same reference, so a failure
    // here leaves the hub idle.
    if (!saveScript) {
        log().Error("Controller: no SaveManager on an object named \"GameManager\"; the scene cannot start");
        return;
    }
    saveScript->controlScript = *this;
    TimeManager::SetTime();
    saveScript->SetupMessages();
    ConfigureMeshing();
    distanceBetweenWaypoints = saveScript->settingData.waypointDistance;
    distanceBetweenMasterWaypoints = saveScript->settingData.masterWaypointDistance;
}

// Needs saveScript to be set, which StartUp checks before calling. Either mesh manager may be
// absent.
void Controller::ConfigureMeshing() {
    const SettingData& settings = saveScript->settingData;
    for (kiln::ArMeshManager* meshing : {meshManagerExtension.get(), meshManager.get()}) {
        if (meshing == nullptr) {
            continue;
        }
        meshing->SetEnabled(settings.immersiveAR);
        meshing->SetMaxIntegrationDistance(5);
        // Halving the voxel edge puts eight times as many voxels in the same volume, so the finer
        // mesh costs more.
        meshing->SetVoxelSize(settings.highMeshing ? 0.025f : 0.05f);
        meshing->SetTargetFrameRate(static_cast<float>(settings.meshUpdatePerSecond));
    }
}

void Controller::Update() {
    if (!saveScript) {
        return;
    }
    const std::int64_t now = TimeManager::GetTime();
    MenuPrompts(now);
    UpdateDeskCursor();
    GameData& game = saveScript->gameData;
    // A request stays pending until the default menu is open and more than kReviewSpacing ticks
    // have passed since the last one.
    if (requestReview && mainUI && mainUI->currentMenu == "default" &&
        now - game.prevReviewRequest > kReviewSpacing) {
        requestReview = false;
        game.prevReviewRequest = now;
        mainUI->currentMenu = "review";
    }
    // The streak is broken only while the time is known, so an unset clock cannot cost the player
    // a reward. It runs before the daily menu opens below, which therefore finds the index already
    // reset.
    if (TimeManager::validTime && game.prevDailyRewardClaimedTime + kStreakBreak < now) {
        game.nextDailyReward = 0;
    }
    // The review prompt above has by now changed the menu, so the two do not open in the same
    // frame.
    if (!Tutorial::inTutorial && mainUI &&
        (mainUI->currentMenu == "default" || mainUI->currentMenu == "none") && !heldEquipment &&
        TimeManager::validTime && game.prevDailyRewardClaimedTime + kDailySpacing < now) {
        mainUI->SetCurrentMenu("daily");
    }
    if (myLight) {
        myLight->SetShadows(saveScript->settingData.shadows ? kiln::LightShadows::Soft
                                                            : kiln::LightShadows::None);
    }
    const float frameTime = engine().time().deltaTime();
    placingBlocked -= frameTime;
    UpdateTripodCheck();
    if (debugMenu) {
        debugMenu->SetActive(static_cast<bool>(ghostScript) && testMode);
    }
    GuessWaypoints();
    SpawnGhostAreas(now);
    if (heldEquipment) {
        UpdateHeldItemTransform();
    } else {
        // Empty hands clear the rotation, gyro and sway state, so the next item does not start
        // with the last one's offsets.
        _itemLocalRotOffset = glm::quat(1, 0, 0, 0);
        _gyroInitialized = false;
        _itemSwayOffset = glm::vec3(0);
    }
    GrowWaypoints();
    DispatchTouches();
}

void Controller::MenuPrompts(std::int64_t now) {
    static_cast<void>(now);
    if (!mainUI) {
        return;
    }
    // Asked each frame, so the policies menu is set again until the player agrees. firstTime then
    // carries over to the tutorial question, which in turn is set each frame until LaunchTutorial
    // or DeclineTutorial clears the flag.
    if (!saveScript->gameData.agreedToPolicies) {
        mainUI->SetCurrentMenu("policies");
        firstTime = true;
    } else if (firstTime) {
        mainUI->SetCurrentMenu("tutorial-ask");
    }
}

glm::vec3 Controller::CameraPosition() const {
    return _camera ? _camera->transform().position() : glm::vec3(0);
}

void Controller::GuessWaypoints() {
    if (!toolDeskSpawned) {
        return;
    }
    timeTillWaypointGuess -= engine().time().deltaTime();
    if (timeTillWaypointGuess >= 0) {
        return;
    }
    // The close areas are refreshed on this one-second beat, ahead of the returns below, so a
    // failed guess does not leave them stale.
    UpdateCloseAreas();
    timeTillWaypointGuess = 1;
    const glm::vec3 camera = CameraPosition();
    // The guess falls in a square around the camera: a waypoint distance of 2 gives offsets from
    // -10 to 10 on x and z. The ray then drops from camera height to find a surface there.
    const float spread = 5 * distanceBetweenWaypoints;
    kiln::Random& random = engine().random();
    const float dx = random.Range(-spread, spread);
    const float dz = random.Range(-spread, spread);
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    kiln::RaycastHit hit;
    if (physics == nullptr || !waypointGuesserPrefab ||
        !physics->Raycast({camera.x + dx, camera.y, camera.z + dz}, {0, -1, 0},
                          kiln::PhysicsWorld::kUnlimited, std::nullopt, &hit)) {
        return;
    }
    kiln::GameObject& guesser = engine().Instantiate(waypointGuesserPrefab, hit.point, glm::quat(1, 0, 0, 0));
    if (auto* script = guesser.GetComponent<WaypointGuesser>()) {
        script->controlScript = *this;
    }
}

void Controller::SpawnGhostAreas(std::int64_t now) {
    // Returning before the countdown also holds the timer still in the tutorial, in the editor and
    // before the desk is placed.
    if (Tutorial::inTutorial || engine().runModes().isEditor || !toolDeskSpawned) {
        return;
    }
    timeTillAreaSpawnAttempt -= engine().time().deltaTime();
    if (timeTillAreaSpawnAttempt > 0) {
        return;
    }
    timeTillAreaSpawnAttempt = 10;
    const int count = static_cast<int>(waypoints.size());
    // The odds grow with the graph: 30 waypoints give about one in ten per attempt, and 75 or more
    // give one in four. Once kAreaGrace ticks have passed since the desk was placed, the roll no
    // longer matters.
    const bool chance =
        engine().random().Range(0, 300) < std::min(count, 75) || now - timeDeskPlaced > kAreaGrace;
    // The division drops the remainder: with 45 waypoints the limit is 2, so an attempt goes ahead
    // while the list holds at most 2 areas and can make a third. Below 20 waypoints only an empty
    // list passes.
    if (!chance || count < 1 || static_cast<int>(ghostAreas.size()) > count / 20) {
        return;
    }
    // A ghost is made only when no object carries the tag, but an area can still be added beside
    // an existing ghost. Each draws its own random waypoint.
    if (engine().FindWithTag("GhostEntity") == nullptr && ghostPrefab) {
        if (kiln::Ref<Waypoint> node = GetRandomWaypoint()) {
            kiln::GameObject& ghost = engine().Instantiate(ghostPrefab, node->floor, glm::quat(1, 0, 0, 0));
            ghostScript = ghost.GetComponent<GhostEntity>();
        }
    }
    if (!interactionPrefab) {
        return;
    }
    if (kiln::Ref<Waypoint> node = GetRandomWaypoint()) {
        kiln::GameObject& area =
            engine().Instantiate(interactionPrefab, node->transform().position(), glm::quat(1, 0, 0, 0));
        if (auto* script = area.GetComponent<GhostInteraction>()) {
            ghostAreas.emplace_back(*script);
        }
    }
}

void Controller::GrowWaypoints() {
    if (!toolDeskSpawned || !waypointPrefab) {
        return;
    }
    const glm::vec3 camera = CameraPosition();
    // A node is added only where none lies within the set distance of the camera, so walking about
    // lays a trail of them.
    if (GetClosestWaypointInRange(distanceBetweenWaypoints, camera, waypoints)) {
        return;
    }
    SpawnWaypoint(camera);
}

void Controller::DispatchTouches() {
    if (_session == nullptr) {
        return;
    }
    const kiln::TouchInput* touches = engine().FindService<kiln::TouchInput>();
    const kiln::TouchInput* source = nullptr;
    // The engine's own touches come first; the AR session's are read only when the engine reports
    // none, so one press is not handled twice.
    if (touches != nullptr && touches->touchCount() > 0) {
        source = touches;
    } else if (_session->input().touchCount() > 0) {
        source = &_session->input();
    }
    if (source == nullptr) {
        return;
    }
    // Added before the phase is handled, so the hold time already includes this frame when
    // TouchEnded runs.
    pressHold += engine().time().deltaTime();
    const kiln::Touch& touch = source->GetTouch(0);
    if (touch.phase == kiln::TouchPhase::Began) {
        TouchBegan(touch);
    }
    if (touch.phase == kiln::TouchPhase::Ended) {
        TouchEnded(touch);
    }
}

// Rebuilds both results from nothing, so closestGhostArea is null when no living area is within
// range. An area at exactly kCloseAreaRange still counts.
void Controller::UpdateCloseAreas() {
    closeGhostAreas.clear();
    closestGhostArea = nullptr;
    float best = 10000;
    const glm::vec3 camera = CameraPosition();
    for (const kiln::Ref<GhostInteraction>& area : ghostAreas) {
        if (!area) {
            continue;
        }
        const float distance = glm::distance(camera, area->transform().position());
        if (distance > kCloseAreaRange) {
            continue;
        }
        if (distance < best) {
            closestGhostArea = area;
            best = distance;
        }
        closeGhostAreas.push_back(area);
    }
}

void Controller::LaunchTutorial() {
    // Cleared because MenuPrompts would otherwise ask the tutorial question again. inTutorial is
    // static, so it outlives the scene change and is already set when the new scene starts.
    firstTime = false;
    Tutorial::inTutorial = true;
    engine().LoadScene("PreGame");
}

void Controller::DeclineTutorial() {
    // Must be cleared, or the next Update would put the question straight back over the closed
    // menu.
    firstTime = false;
    if (mainUI) {
        mainUI->SetCurrentMenu("none");
    }
}

}  // namespace wispdeck
