// The path search of WaypointQueries. It keeps each node's state in flags and arrays indexed like the
// list instead of scanning the unvisited, open and closed lists, which gives the same path in the same
// order of steps.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "scene/Waypoint.h"
#include "scene/WaypointQueries.h"

namespace wispdeck::WaypointQueries {

namespace {

enum class Stage : std::uint8_t { Unvisited, Open, Closed };

struct Graph {
    std::vector<Waypoint*> nodes;
    std::vector<const kiln::Ref<Waypoint>*> refs;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> floors;
    std::vector<const Waypoint*> closest;
};

Graph Gather(const Waypoints& list) {
    Graph graph;
    for (const kiln::Ref<Waypoint>& ref : list) {
        Waypoint* node = ref.get();
        if (node == nullptr) {
            continue;
        }
        graph.nodes.push_back(node);
        graph.refs.push_back(&ref);
        graph.positions.push_back(node->transform().position());
        graph.floors.push_back(node->floor);
        graph.closest.push_back(node->myClosest.get());
    }
    return graph;
}

std::size_t Nearest(const Graph& graph, glm::vec3 position) {
    std::size_t nearest = 0;
    float best = glm::distance(graph.positions[0], position);
    for (std::size_t i = 1; i < graph.positions.size(); ++i) {
        const float distance = glm::distance(graph.positions[i], position);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

Waypoints Trace(const Graph& graph, std::size_t start, std::size_t end,
                const std::vector<std::size_t>& opener) {
    Waypoints path;
    // Every opener was taken before the node it opened, so the walk back ends at the start; the bound
    // only guards against a broken chain.
    for (std::size_t at = end; at != start && path.size() < graph.nodes.size(); at = opener[at]) {
        path.push_back(*graph.refs[at]);
    }
    path.push_back(*graph.refs[start]);
    return {path.rbegin(), path.rend()};
}

}  // namespace

Waypoints GetPathOfWaypoints(glm::vec3 startingPos, glm::vec3 endingPos, const Waypoints& list,
                             const Obstacles& obstacles) {
    const Graph graph = Gather(list);
    const std::size_t count = graph.nodes.size();
    if (count == 0) {
        return {};
    }
    std::vector<Stage> stage(count, Stage::Unvisited);
    std::vector<std::size_t> opener(count, 0);
    std::vector<std::size_t> open;
    std::vector<std::size_t> neighbours;

    const std::size_t start = Nearest(graph, startingPos);
    const std::size_t end = Nearest(graph, endingPos);
    Waypoint& first = *graph.nodes[start];
    stage[start] = Stage::Open;
    open.push_back(start);
    first.gCost = 0;
    first.hCost = glm::distance(graph.positions[start], graph.positions[end]);
    first.SetFCost(false);  // a step from the start to itself crosses nothing

    while (!open.empty()) {
        std::size_t taken = 0;
        for (std::size_t i = 1; i < open.size(); ++i) {
            if (graph.nodes[open[i]]->fCost < graph.nodes[open[taken]]->fCost) {
                taken = i;
            }
        }
        const std::size_t current = open[taken];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(taken));
        stage[current] = Stage::Closed;
        if (current == end) {
            return Trace(graph, start, end, opener);
        }

        // The unvisited in list order, then the open in the order they were opened.
        const glm::vec3 at = graph.positions[current];
        neighbours.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (stage[i] == Stage::Unvisited && glm::distance(graph.positions[i], at) <= kStepReach) {
                neighbours.push_back(i);
            }
        }
        for (const std::size_t i : open) {
            if (glm::distance(graph.positions[i], at) <= kStepReach) {
                neighbours.push_back(i);
            }
        }

        const Waypoint& from = *graph.nodes[current];
        for (const std::size_t n : neighbours) {
            Waypoint& next = *graph.nodes[n];
            const bool opened = stage[n] == Stage::Open;
            // Tested before the line cast, which has no effect of its own: an open node that cannot be
            // updated needs no cast.
            if (opened && !(next.fCost < from.fCost)) {
                continue;
            }
            const bool linked = graph.closest[current] == &next || graph.closest[n] == &from;
            const bool blocked = Blocked(obstacles, at, graph.positions[n]);
            if (blocked && !linked) {
                continue;
            }
            next.gCost = glm::distance(graph.floors[start], graph.floors[n]);
            next.hCost = glm::distance(graph.floors[end], graph.floors[n]);
            next.SetFCost(blocked);
            next.openerNode = *graph.refs[current];
            opener[n] = current;
            if (!opened) {
                stage[n] = Stage::Open;
                open.push_back(n);
            }
        }
    }
    return {};
}

}  // namespace wispdeck::WaypointQueries
