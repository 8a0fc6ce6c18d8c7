#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

// An n by n grid of quads spanning the square from `corner` along `u` and `v`; its front faces the side
// that `cross(v, u)` points to, so that walls built with it face into the room.
void AddGrid(Mesh& mesh, int n, glm::vec3 corner, glm::vec3 u, glm::vec3 v, float bumps = 0) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal = glm::normalize(glm::cross(v, u));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            const float t = static_cast<float>(j) / static_cast<float>(n);
            const float lift = bumps * std::sin(13.0f * s) * std::cos(11.0f * t);
            mesh.vertices.push_back(corner + s * u + t * v + lift * normal);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = first + j * row + i;
            mesh.triangles.insert(mesh.triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

// A closed room of 6 * 2 * 129^2 = 199,692 triangles, 8 x 3 x 6 m, every face turned inwards: a scanned room.
Mesh Room() {
    Mesh room;
    const int n = 129;
    const glm::vec3 x(8, 0, 0);
    const glm::vec3 y(0, 3, 0);
    const glm::vec3 z(0, 0, 6);
    const glm::vec3 o(-4, 0, -3);
    AddGrid(room, n, o, x, z, 0.02f);      // floor, facing up
    AddGrid(room, n, o + y, z, x, 0.02f);  // ceiling, facing down
    AddGrid(room, n, o, y, x, 0.02f);      // back wall, facing +z
    AddGrid(room, n, o + z, x, y, 0.02f);  // front wall, facing -z
    AddGrid(room, n, o, z, y, 0.02f);      // left wall, facing +x
    AddGrid(room, n, o + x, y, z, 0.02f);  // right wall, facing -x
    return room;
}

// A floor of 158 x 158 quads, 49,928 triangles, 20 m across, gently rolling.
Mesh Floor(int n = 158, float size = 20) {
    Mesh floor;
    AddGrid(floor, n, {-size / 2, 0, -size / 2}, {size, 0, 0}, {0, 0, size}, 0.01f);
    return floor;
}

// Draws repeatable numbers in [0, 1).
struct Draws {
    std::uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct Counter : kiln::Component {
    int calls = 0;
    void OnCollisionStay(const kiln::Collision&) override { ++calls; }
    void OnTriggerStay(kiln::Collider&) override { ++calls; }
};

// Target: a ray against a 200,000-triangle mesh under 5 microseconds.
void BM_RaycastIntoA200kTriangleRoom(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    auto& physics = engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
    Mesh room = Room();
    engine.CreateObject("Room").AddComponent<kiln::MeshCollider>().SetMesh(room.vertices, room.triangles);
    engine.Frame(0.02f);
    Draws draws;
    std::vector<glm::vec3> origins;
    std::vector<glm::vec3> directions;
    for (int i = 0; i < 1024; ++i) {
        origins.emplace_back(-3.5f + 7 * draws.Next(), 0.2f + 2.6f * draws.Next(), -2.5f + 5 * draws.Next());
        directions.push_back(
            glm::normalize(glm::vec3(draws.Next() - 0.5f, draws.Next() - 0.5f, draws.Next() - 0.5f)));
    }
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        kiln::RaycastHit hit;
        hits += physics.Raycast(origins[i], directions[i], kiln::PhysicsWorld::kUnlimited, ~0u, &hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % origins.size();
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastIntoA200kTriangleRoom)->Unit(benchmark::kMicrosecond);

// Fixed steps of 30 resting boxes on a 50,000-triangle mesh among 10 trigger volumes; `carried` gives each
// box a trigger of its own besides.
void StepRestingBoxes(benchmark::State& state, bool carried) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    auto& physics = engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
    Mesh floor = Floor();
    engine.CreateObject("Floor").AddComponent<kiln::MeshCollider>().SetMesh(floor.vertices, floor.triangles);
    std::vector<kiln::Rigidbody*> bodies;
    std::vector<Counter*> counters;
    for (int i = 0; i < 30; ++i) {
        kiln::GameObject& box = engine.CreateObject("Box");
        box.transform().SetPosition(
            {-7.5f + 1.5f * static_cast<float>(i % 6), 0.3f, -4 + 2.0f * static_cast<float>(i / 6)});
        box.AddComponent<kiln::BoxCollider>().SetSize({0.3f, 0.2f, 0.4f});
        bodies.push_back(&box.AddComponent<kiln::Rigidbody>());
        counters.push_back(&box.AddComponent<Counter>());
        if (carried) {
            auto& reach = box.AddComponent<kiln::SphereCollider>();
            reach.SetRadius(0.5f);
            reach.SetTrigger(true);
        }
    }
    for (int i = 0; i < 10; ++i) {
        kiln::GameObject& area = engine.CreateObject("Area");
        area.transform().SetPosition(
            {-7.5f + 3.0f * static_cast<float>(i % 5), 0.5f, -4 + 4.0f * static_cast<float>(i / 5)});
        auto& volume = area.AddComponent<kiln::SphereCollider>();
        volume.SetRadius(1.5f);
        volume.SetTrigger(true);
        counters.push_back(&area.AddComponent<Counter>());
    }
    // Boxes dropped on a rolling triangle floor take up to six seconds to come to rest and two more to sleep.
    for (int i = 0; i < 400; ++i) {
        engine.Frame(0.02f);
    }
    auto calls = [&counters] {
        int sum = 0;
        for (const Counter* counter : counters) {
            sum += counter->calls;
        }
        return sum;
    };
    const int before = calls();
    for (auto _ : state) {
        physics.FixedStep(0.02f);
    }
    // Resting boxes may sleep, but every stay is still heard each step.
    state.counters["stays_per_step"] =
        static_cast<double>(calls() - before) / static_cast<double>(state.iterations());
    state.counters["asleep"] = static_cast<double>(std::count_if(
        bodies.begin(), bodies.end(), [](const kiln::Rigidbody* body) { return body->isSleeping(); }));
}

// Target: one fixed step with 30 resting boxes on a 50,000-triangle mesh and 10 trigger volumes under 0.5 ms.
void BM_FixedStepThirtyRestingBoxesTenTriggers(benchmark::State& state) {
    StepRestingBoxes(state, false);
}
BENCHMARK(BM_FixedStepThirtyRestingBoxesTenTriggers)->Unit(benchmark::kMicrosecond);

// The same boxes, each carrying a trigger that reaches into the floor.
void BM_FixedStepThirtyRestingBoxesCarryingTriggers(benchmark::State& state) {
    StepRestingBoxes(state, true);
}
BENCHMARK(BM_FixedStepThirtyRestingBoxesCarryingTriggers)->Unit(benchmark::kMicrosecond);

// Target: replacing a 10,000-triangle mesh collider under 2 ms (as AR meshing grows a mesh).
void BM_ReplaceA10kTriangleMeshCollider(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    auto& physics = engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
    const Mesh first = Floor(71, 10);  // 10,082 triangles
    Mesh second = first;
    for (glm::vec3& v : second.vertices) {
        v.y += 0.05f * std::sin(v.x);
    }
    auto& collider = engine.CreateObject("Scan").AddComponent<kiln::MeshCollider>();
    engine.Frame(0.02f);
    bool flip = false;
    for (auto _ : state) {
        const Mesh& next = flip ? first : second;
        flip = !flip;
        collider.SetMesh(next.vertices, next.triangles);
        physics.SyncTransforms();
    }
}
BENCHMARK(BM_ReplaceA10kTriangleMeshCollider)->Unit(benchmark::kMicrosecond);

}  // namespace
