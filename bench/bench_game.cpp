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

#include "app/GameRun.h"
#include "app/PhoneMotion.h"
#include "bench/support/GameBenchRig.h"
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
using namespace wispdeck::bench;

constexpr int kSwingFrames = 40;

template <class T>
void Gather(kiln::Engine& engine, std::vector<kiln::Component*>& into) {
    for (T* component : engine.FindObjectsOfType<T>()) {
        into.push_back(component);
    }
}

enum class Staging { Room, Desk, Haunt, Equipment };

void RunGameFrames(benchmark::State& state, Staging staging, int cameras = 0);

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
