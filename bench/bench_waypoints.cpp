// The ghost's path search on a grown graph, beside a textbook A* over the same graph for scale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "scene/Waypoint.h"
#include "scene/WaypointQueries.h"

namespace {

using wispdeck::Waypoint;
using wispdeck::WaypointQueries::Obstacles;
using wispdeck::WaypointQueries::Waypoints;

constexpr int kMeshLayer = 8;
constexpr float kRoomX = 8;
constexpr float kRoomZ = 6;
// Also the distance from a wall's centre line within which the grid gets no node. The boxes reach
// only 0.1 m either side of that line, so a kept node stands at least 0.1 m clear of their faces.
constexpr float kWall = 0.2f;
constexpr float kDoor = 1;

// Four rooms of 8 x 6 m in a square, the inner walls scanned as boxes on "ARMesh" with a 1 m doorway in
// the middle of each; nodes 1 m above a floor grid inside the rooms, listed row by row as a walk would
// grow them, each linked to its nearest earlier node as a node does when it starts.
struct House {
    // Declared before the nodes because members are destroyed in reverse order: the references in
    // the list are let go while the engine still exists.
    kiln::Engine engine;
    kiln::PhysicsWorld* physics = nullptr;
    Waypoints nodes;
    glm::vec3 from{0};
    glm::vec3 to{0};

    explicit House(int count) {
        engine.layers().SetName(kMeshLayer, "ARMesh");
        physics = &engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
        const float width = 2 * kRoomX;
        const float depth = 2 * kRoomZ;
        // Each inner wall in two halves either side of its doorway.
        const float halfX = (width - kDoor) / 4;
        for (float side : {-1.0f, 1.0f}) {
            // With a depth of 12 the centre lies at 0.5 + 5.5 / 2 = 3.25 and the length is 5.5, so
            // the box runs from z = 0.5 to z = 6 and leaves the doorway open between -0.5 and 0.5.
            Box({0, 1.5f, side * (kDoor / 2 + (depth / 2 - kDoor / 2) / 2)},
                {kWall, 3, depth / 2 - kDoor / 2});
            Box({side * (kDoor / 2 + halfX), 1.5f, 0}, {width / 2 - kDoor / 2, 3, kWall});
        }
        // The spacing gives each node an equal share of the floor, so count is a target and not
        // the exact number. For 200 it is sqrt(192 / 200), about 0.98 m, which fits 12 rows of 16,
        // or 192 nodes.
        const float spacing = std::sqrt(width * depth / static_cast<float>(count));
        for (float z = -depth / 2 + spacing / 2; z < depth / 2; z += spacing) {
            for (float x = -width / 2 + spacing / 2; x < width / 2; x += spacing) {
                // This drops the whole strip along both centre lines, doorways included, so a step
                // between rooms has to span the wall line.
                if (std::abs(x) < kWall || std::abs(z) < kWall) {
                    continue;  // inside a wall
                }
                Node({x, 1, z});
            }
        }
        // The first and last nodes stand in diagonally opposite rooms, so a path between them has
        // to cross both wall lines. The grid must have produced at least one node.
        from = nodes.front()->transform().position();
        to = nodes.back()->transform().position();
    }

    void Box(glm::vec3 center, glm::vec3 size) {
        kiln::GameObject& box = engine.CreateObject("Wall");
        box.SetLayer(kMeshLayer);
        box.transform().SetPosition(center);
        box.AddComponent<kiln::BoxCollider>().SetSize(size);
    }

    void Node(glm::vec3 at) {
        kiln::GameObject& object = engine.CreateObject("Waypoint");
        object.transform().SetPosition(at);
        kiln::Ref<Waypoint> node = object.AddComponent<Waypoint>();
        node->floor = at - glm::vec3(0, 1, 0);
        float best = 0;
        for (const kiln::Ref<Waypoint>& other : nodes) {
            const float distance = glm::distance(other->transform().position(), at);
            // The null test lets the first candidate in whatever its distance, so the initial best
            // of 0 is never compared. On a tie the earlier node stays, and the very first node
            // keeps no closest.
            if (!node->myClosest || distance < best) {
                best = distance;
                node->myClosest = other;
            }
        }
        // Added only after the search, or the node would find itself at distance 0.
        nodes.push_back(node);
    }

    // The mask is looked up by the layer name that the constructor registers.
    Obstacles Mesh() { return {physics, engine.layers().GetMask({"ARMesh"})}; }
};

// A* with a binary heap and costs added up along the path, over the same steps: within 10 m, and through
// the mesh only between nodes that are each other's closest, at the same penalty.
std::size_t HeapAStar(House& house) {
    const Obstacles mesh = house.Mesh();
    const std::size_t count = house.nodes.size();
    std::vector<glm::vec3> positions(count);
    std::vector<glm::vec3> floors(count);
    std::vector<const Waypoint*> closest(count);
    std::vector<const Waypoint*> self(count);
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = house.nodes[i]->transform().position();
        floors[i] = house.nodes[i]->floor;
        closest[i] = house.nodes[i]->myClosest.get();
        self[i] = house.nodes[i].get();
    }
    const auto nearest = [&](glm::vec3 at) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < count; ++i) {
            if (glm::distance(positions[i], at) < glm::distance(positions[best], at)) {
                best = i;
            }
        }
        return best;
    };
    const std::size_t start = nearest(house.from);
    const std::size_t end = nearest(house.to);
    std::vector<float> g(count, INFINITY);
    // The value count is no valid index and stands for "no parent yet".
    std::vector<std::size_t> parent(count, count);
    std::vector<bool> closed(count, false);
    using Entry = std::pair<float, std::size_t>;
    // std::greater turns the queue into a min-heap on estimated total cost, with ties going to the
    // lower index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    g[start] = 0;
    open.push({glm::distance(floors[start], floors[end]), start});
    while (!open.empty()) {
        const std::size_t current = open.top().second;
        open.pop();
        // A node is pushed again each time its cost improves, and the older entries stay in the
        // heap. The cheapest comes out first, so later ones for the same node are skipped here.
        if (closed[current]) {
            continue;
        }
        closed[current] = true;
        if (current == end) {
            // Counts nodes, not steps: both ends are included, and a start that is also the end
            // gives 1.
            std::size_t length = 1;
            for (std::size_t at = end; at != start; at = parent[at]) {
                ++length;
            }
            return length;
        }
        for (std::size_t n = 0; n < count; ++n) {
            if (closed[n] || glm::distance(positions[n], positions[current]) > 10) {
                continue;
            }
            float step = glm::distance(floors[current], floors[n]);
            // Tested before the wall query, so a step that could not improve the cost even without
            // the penalty causes no query.
            if (g[current] + step >= g[n]) {
                continue;
            }
            // One direction is enough. A node without a closest holds null, which matches no entry
            // in self.
            const bool linked = closest[current] == self[n] || closest[n] == self[current];
            if (wispdeck::WaypointQueries::Blocked(mesh, positions[current], positions[n])) {
                if (!linked) {
                    continue;
                }
                step += Waypoint::kBlockedStepPenalty;
                // The penalty can undo the gain found above, so the cost is compared again.
                if (g[current] + step >= g[n]) {
                    continue;
                }
            }
            g[n] = g[current] + step;
            parent[n] = current;
            // The straight floor distance never exceeds the cost still to come, since steps cost
            // at least their length. That is why a closed node need not be reopened.
            open.push({g[n] + glm::distance(floors[n], floors[end]), n});
        }
    }
    // The heap ran empty before the end was reached; a found path is never shorter than 1.
    return 0;
}

void BM_GetPathOfWaypoints(benchmark::State& state) {
    House house(static_cast<int>(state.range(0)));
    const Obstacles mesh = house.Mesh();
    std::size_t length = 0;
    for (auto _ : state) {
        const Waypoints path =
            wispdeck::WaypointQueries::GetPathOfWaypoints(house.from, house.to, house.nodes, mesh);
        length = path.size();
        benchmark::DoNotOptimize(length);
    }
    // Reports the nodes really placed, which can differ from the requested count.
    state.counters["nodes"] = static_cast<double>(house.nodes.size());
    state.counters["path"] = static_cast<double>(length);
}
BENCHMARK(BM_GetPathOfWaypoints)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HeapAStar(benchmark::State& state) {
    House house(static_cast<int>(state.range(0)));
    std::size_t length = 0;
    for (auto _ : state) {
        // The copying into flat arrays happens inside this call, so it is part of the measured
        // time, while building the house is not.
        length = HeapAStar(house);
        benchmark::DoNotOptimize(length);
    }
    state.counters["nodes"] = static_cast<double>(house.nodes.size());
    state.counters["path"] = static_cast<double>(length);
}
BENCHMARK(BM_HeapAStar)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
