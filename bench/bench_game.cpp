// One frame of the game scene as a headless run of the game makes it: the game's own start-up on a
// 540 x 1200 screen, the AR camera feed, meshing and the phone over them, the game clock from the time
// server on loopback, a fresh data folder; and the same with the desk placed in view, every item bought.
// Targets: 16 ms with one renderer thread, 8 ms with four. Then the haunt: the same frame with the ghost
// shown in view, a ghost area and a cloud of orbs and trails beside the desk; and the haunt's frame logic
// alone (target 0.5 ms). Last the equipment at work: the haunt with ghost areas over the desk, so the items
// on it read, and one or four live cameras mounted on stands, each adding two renders a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <glm/geometric.hpp>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/PhoneMotion.h"
#include "engine/ar/ArMeshManager.h"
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
#include "scene/GhostEntityAnimator.h"
#include "scene/GhostInteraction.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Handprint.h"
#include "scene/ToolDesk.h"
#include "scene/Waypoint.h"
#include "scenes/GhostEffectTemplates.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace {

using namespace wispdeck;

constexpr float kFrameTime = 1.0f / 60.0f;
// A person looking round the room: new surface keeps coming into view, so meshing has work each update.
constexpr float kPanDegreesPerFrame = 0.5f;
// Past start-up: the first save written and read back, the clock synchronised, the session tracking.
constexpr int kMaxWarmUpFrames = 600;
constexpr int kSettledFrames = 60;
constexpr int kSwingFrames = 40;

// A fresh folder under the system's temporary directory, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wispdeck-bench-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary data folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game as `wispdeck --headless --ntp-local` starts it, on the scratch folder. The game's statics are
// reset at the end so that the next run starts as a new process would.
class GameFrameRig {
public:
    explicit GameFrameRig(int threads) {
        ParsedOptions parsed =
            ParseOptions({"--headless", "--ntp-local", "--data-dir", folder_.path().string(), "--frame-time",
                          "1/60", "--window", "540x1200"});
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
    ~GameFrameRig() {
        engine().Shutdown();
        run_.reset();
        TimeManager::ResetForTests();
        Tutorial::ResetForTests();
    }
    GameFrameRig(const GameFrameRig&) = delete;
    GameFrameRig& operator=(const GameFrameRig&) = delete;

    kiln::Engine& engine() { return run_->engine(); }
    const std::vector<std::string>& faults() const { return faults_; }

    // Runs frames until start-up is over, then past the first-run prompts to the plain view a returning
    // player sees; false with the reason when start-up does not finish.
    bool WarmUp(std::string& why) {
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
        for (;
             frame < kMaxWarmUpFrames && (save.fileWriting || !TimeManager::validTime || !session.tracking());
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

    // What the headless run does each frame (its periodic screenshot aside), the phone turning a little.
    void Frame(float panDegrees = kPanDegreesPerFrame) {
        PhoneMotion::Turn(engine().GetService<kiln::ArSession>().phone(), panDegrees, 0);
        engine().Frame(kFrameTime);
    }

private:
    ScratchFolder folder_;
    std::unique_ptr<GameRun> run_;
    std::vector<std::string> faults_;
    kiln::Connection heard_;
};

enum class Staging { Room, Desk, Haunt, Equipment };

void RunGameFrames(benchmark::State& state, Staging staging, int cameras = 0);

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

template <class T>
void Gather(kiln::Engine& engine, std::vector<kiln::Component*>& into) {
    for (T* component : engine.FindObjectsOfType<T>()) {
        into.push_back(component);
    }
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

// Keeps the ghost in sight for the whole run, as the appear event and the player's distance allow.
void ShowGhost(kiln::Engine& engine) {
    engine.FindObjectOfType<Controller>()->AppearGhost();
}

// The argument is the number of renderer threads.
void BM_GameFrame540x1200(benchmark::State& state) {
    RunGameFrames(state, Staging::Room);
}

void BM_GameFrameWithDesk540x1200(benchmark::State& state) {
    RunGameFrames(state, Staging::Desk);
}

void BM_GameFrameWithHaunt540x1200(benchmark::State& state) {
    RunGameFrames(state, Staging::Haunt);
}

// The arguments are the number of renderer threads and of live cameras mounted.
void BM_GameFrameWithEquipment540x1200(benchmark::State& state) {
    RunGameFrames(state, Staging::Equipment, static_cast<int>(state.range(1)));
}

void RunGameFrames(benchmark::State& state, Staging staging, int cameras) {
    const bool withDesk = staging != Staging::Room;
    std::unique_ptr<GameFrameRig> made;
    try {
        made = std::make_unique<GameFrameRig>(static_cast<int>(state.range(0)));
    } catch (const std::exception& error) {
        state.SkipWithError((std::string("the game did not start: ") + error.what()).c_str());
        return;
    }
    GameFrameRig& rig = *made;
    std::string why;
    if (!rig.WarmUp(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    kiln::Engine& engine = rig.engine();
    if (withDesk) {
        if (!PlaceFullDesk(engine, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        const bool haunted = staging == Staging::Haunt || staging == Staging::Equipment;
        if (haunted && !StartHaunt(engine, 30, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        rig.Frame(0);  // the items appear
        if (staging == Staging::Equipment && (!CoverDesk(engine, why) || !MountCameras(rig, cameras, why))) {
            state.SkipWithError(why.c_str());
            return;
        }
        // Start the swing at one side of the desk.
        for (int i = 0; i < kSwingFrames / 2; ++i) {
            rig.Frame(-kPanDegreesPerFrame);
        }
    }
    const auto& renderer = engine.GetService<kiln::Renderer>();
    int frame = 0;
    for (auto _ : state) {
        // Looking round the desk keeps it in view: the phone swings 20 degrees each way about it.
        const bool back = (frame++ / kSwingFrames) % 2 == 1;
        if (staging != Staging::Room && staging != Staging::Desk) {
            ShowGhost(engine);
        }
        rig.Frame(!withDesk ? kPanDegreesPerFrame : back ? -kPanDegreesPerFrame : kPanDegreesPerFrame);
        benchmark::DoNotOptimize(renderer.screenImage().data());
    }
    if (!rig.faults().empty()) {
        state.SkipWithError(("the game logged an error: " + rig.faults().front()).c_str());
        return;
    }
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["drawn"] = static_cast<double>(renderer.stats().drawn);
    state.counters["pixels"] = static_cast<double>(renderer.stats().pixels);
    const auto* meshes = engine.FindObjectOfType<kiln::ArMeshManager>();
    state.counters["chunks"] = meshes != nullptr ? meshes->chunkCount() : 0;
}
// Each run starts the game anew, so a fixed count of frames keeps it to one start-up per thread count.
BENCHMARK(BM_GameFrame540x1200)->Arg(1)->Arg(4)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWithDesk540x1200)->Arg(1)->Arg(4)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWithHaunt540x1200)->Arg(1)->Arg(4)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWithEquipment540x1200)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({1, 4})
    ->Args({4, 4})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The haunt's frame logic alone, as the frame calls it: Update, then LateUpdate, of the hub, 500 nodes,
// the ghost and its look, five areas and whatever they and the cloud made. Rendering, physics and the
// phone are left out; the frame time stays the last frame's.
void BM_HauntLogic500Nodes(benchmark::State& state) {
    GameFrameRig rig(1);
    std::string why;
    if (!rig.WarmUp(why) || !PlaceFullDesk(rig.engine(), why) || !StartHaunt(rig.engine(), 500, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    kiln::Engine& engine = rig.engine();
    Controller& hub = *engine.FindObjectOfType<Controller>();
    for (int i = 0; i < 4; ++i) {
        AddArea(engine, {-1.0f - static_cast<float>(i), 1.0f, 1.0f});
    }
    for (int i = 0; i < kSettledFrames; ++i) {
        ShowGhost(engine);
        rig.Frame(0);
    }
    std::vector<kiln::Component*> logic{&hub};
    Gather<Waypoint>(engine, logic);
    Gather<GhostEntity>(engine, logic);
    Gather<GhostEntityAnimator>(engine, logic);
    Gather<GhostInteraction>(engine, logic);
    Gather<GhostEffectArea>(engine, logic);
    Gather<GhostOrb>(engine, logic);
    Gather<GhostLightTrail>(engine, logic);
    Gather<Handprint>(engine, logic);
    for (auto _ : state) {
        for (kiln::Component* component : logic) {
            component->Update();
        }
        for (kiln::Component* component : logic) {
            component->LateUpdate();
        }
    }
    if (!rig.faults().empty()) {
        state.SkipWithError(("the game logged an error: " + rig.faults().front()).c_str());
        return;
    }
    state.counters["components"] = static_cast<double>(logic.size());
    state.counters["nodes"] = static_cast<double>(hub.waypoints.size());
}
BENCHMARK(BM_HauntLogic500Nodes)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
