#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ObjectDetector.h"
#include "engine/ar/RoomRaycaster.h"
#include "engine/ar/SurfacePatches.h"
#include "engine/ar/VirtualRoom.h"
#include "engine/ar/VoxelSurface.h"
#include "engine/core/Engine.h"
#include "engine/input/DeviceSensors.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ContentFolder.h"

namespace {

std::filesystem::path RoomFile() {
    return kiln::ContentFolder::BuiltIn() / "rooms" / "living_room.json";
}

const kiln::VirtualRoom& Room() {
    static const kiln::VirtualRoom room = [] {
        kiln::Engine engine;
        engine.log().SetConsole(false);
        std::string error;
        std::optional<kiln::VirtualRoom> loaded = kiln::VirtualRoom::Load(engine, RoomFile(), error);
        return loaded ? std::move(*loaded) : kiln::VirtualRoom();
    }();
    return room;
}

// A phone-sized engine with the session over the living room, tracking, phone at the room's middle.
struct Rig {
    kiln::Engine engine;
    kiln::ArSession* session = nullptr;

    explicit Rig(bool meshing) {
        engine.log().SetConsole(false);
        engine.screen().SetSize(540, 1200);
        engine.layers().SetName(9, "ARMesh");
        engine.Install(std::make_unique<kiln::DeviceSensors>(engine, kiln::SensorSettings{}));
        engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
        session = &engine.Install(std::make_unique<kiln::ArSession>(engine, Room()));
        session->phone().SetTremor(false);
        if (meshing) {
            engine.CreateObject("Meshing").AddComponent<kiln::ArMeshManager>();
        }
        for (int i = 0; i < 30 && !session->tracking(); ++i) {
            engine.Frame(1.0f / 30);
        }
    }
};

// Loading the room file: the glTF through the renderer's loader, the JSON beside it.
void BM_LoadRoom(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(kiln::VirtualRoom::Load(engine, RoomFile(), error));
    }
}
BENCHMARK(BM_LoadRoom)->Unit(benchmark::kMillisecond);

// Making a session over a loaded room: ray hierarchy, plane candidates, surface patches, detector.
void BM_SessionSetUp(benchmark::State& state) {
    for (auto _ : state) {
        kiln::Engine engine;
        engine.log().SetConsole(false);
        benchmark::DoNotOptimize(&engine.Install(std::make_unique<kiln::ArSession>(engine, Room())));
    }
}
BENCHMARK(BM_SessionSetUp)->Unit(benchmark::kMillisecond);

// The room on one voxel grid at three levels, made once per voxel size.
void BM_VoxelSurface(benchmark::State& state) {
    const float voxel = static_cast<float>(state.range(0)) / 1000.0f;
    std::vector<int> planes(Room().triangleCount(), -1);
    const kiln::SurfacePatches patches(Room(), planes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kiln::VoxelSurface(Room(), patches, voxel));
    }
}
BENCHMARK(BM_VoxelSurface)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// One ray against the room's 7,826 triangles, across the room at varying heights.
void BM_RoomRay(benchmark::State& state) {
    const kiln::RoomRaycaster rays(Room());
    float t = 0;
    for (auto _ : state) {
        t += 0.37f;
        const glm::vec3 direction(std::sin(t), std::sin(t * 0.7f) * 0.5f, std::cos(t));
        benchmark::DoNotOptimize(rays.Raycast({0, 1.4f, 0}, direction, 10));
    }
}
BENCHMARK(BM_RoomRay);

// A camera frame of a phone turning on the spot: the 270 x 600 camera image, tracking, what is seen.
void BM_CameraFrame(benchmark::State& state) {
    Rig rig(false);
    float yaw = 0;
    for (auto _ : state) {
        yaw += 7;
        rig.session->phone().SetRotation(kiln::QuaternionFromEuler({10, yaw, 0}));
        rig.engine.Frame(1.0f / 30);
    }
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMillisecond);

// The same with meshing at 5 updates a second (0.05 m voxels): chunks built, refined, given to physics.
void BM_CameraFrameMeshing(benchmark::State& state) {
    Rig rig(true);
    float yaw = 0;
    for (auto _ : state) {
        yaw += 7;
        rig.session->phone().SetRotation(kiln::QuaternionFromEuler({20, yaw, 0}));
        rig.engine.Frame(1.0f / 30);
    }
}
BENCHMARK(BM_CameraFrameMeshing)->Unit(benchmark::kMillisecond);

// Meshing a whole room at once: everything within 5 m of the middle revealed, then the three updates that
// bring every chunk from its coarse first mesh to full detail (0.05 m voxels), colliders included.
void BM_MeshWholeRoom(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(true);
        rig.session->RevealFrom({0, 1.4f, 0.5f}, 5);
        state.ResumeTiming();
        for (int i = 0; i < 18; ++i) {
            rig.engine.Frame(1.0f / 30);
        }
        state.PauseTiming();
        auto* meshes = rig.engine.FindObjectOfType<kiln::ArMeshManager>();
        state.counters["chunks"] = meshes != nullptr ? meshes->chunkCount() : 0;
        state.counters["vertices"] = meshes != nullptr ? static_cast<double>(meshes->totalVertexCount()) : 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MeshWholeRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// Object detection on one camera pose looking over the dining corner.
void BM_Detect(benchmark::State& state) {
    const kiln::RoomRaycaster rays(Room());
    const kiln::ObjectDetector detector(Room(), rays);
    kiln::CameraPose camera;
    camera.position = {0, 1.4f, 0};
    camera.rotation = kiln::LookRotation(glm::vec3(2.2f, 0.7f, 2.0f) - camera.position);
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.Detect(camera));
    }
}
BENCHMARK(BM_Detect)->Unit(benchmark::kMicrosecond);

}  // namespace
