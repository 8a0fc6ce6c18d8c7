// One frame of the game scene as a headless run of the game makes it: the game's own start-up on a
// 540 x 1200 screen, the AR camera feed, meshing and the phone over them, the game clock from the time
// server on loopback, a fresh data folder; and the same with the desk placed in view, every item bought.
// Targets: 16 ms with one renderer thread, 8 ms with four.
#include <benchmark/benchmark.h>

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
#include "scene/ToolDesk.h"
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
        save.gameData.agreedToPolicies = true;
        hub->GetComponent<Controller>()->firstTime = false;
        save.gameData.prevDailyRewardClaimedTime = TimeManager::GetTime();
        phone->GetComponent<MainUI>()->currentMenu = "none";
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

void RunGameFrames(benchmark::State& state, bool withDesk);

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

// The argument is the number of renderer threads.
void BM_GameFrame540x1200(benchmark::State& state) {
    RunGameFrames(state, false);
}

void BM_GameFrameWithDesk540x1200(benchmark::State& state) {
    RunGameFrames(state, true);
}

void RunGameFrames(benchmark::State& state, bool withDesk) {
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
        rig.Frame(0);  // the items appear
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

}  // namespace
