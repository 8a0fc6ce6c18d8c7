/*
 * Collects the floor first and then one top per table, so that a triangle's entry in trianglePlane
 * is the index of its candidate in the returned list. Both passes choose the height level with the
 * largest summed triangle area, using buckets one kSameHeight wide. Triangles are merged into a
 * candidate one at a time, which grows its extent and area together with an area-weighted height
 * sum. The table pass relies on the floor pass having run, because it numbers its planes after the
 * floor.
 */
#include "engine/ar/PlaneCandidates.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

float TriangleArea(const VirtualRoom& room, std::size_t t) {
    return 0.5f * glm::length(glm::cross(room.Vertex(t, 1) - room.Vertex(t, 0),
                                         room.Vertex(t, 2) - room.Vertex(t, 0)));
}

// Merges one triangle into the candidate. The caller divides weightedHeight by the area afterwards
// to get a mean height; the floor discards it and uses its levels instead.
void Take(const VirtualRoom& room, std::size_t t, PlaneCandidate& candidate, float& weightedHeight) {
    const float area = TriangleArea(room, t);
    for (int corner = 0; corner < 3; ++corner) {
        const glm::vec3 p = room.Vertex(t, corner);
        // Zero area means that nothing has been taken yet, so the first corner replaces the
        // default extent. Otherwise the origin would be counted as part of every surface.
        if (candidate.area == 0 && corner == 0) {
            candidate.min = candidate.max = {p.x, p.z};
        }
        candidate.min = glm::min(candidate.min, glm::vec2(p.x, p.z));
        candidate.max = glm::max(candidate.max, glm::vec2(p.x, p.z));
    }
    const float y = (room.Vertex(t, 0).y + room.Vertex(t, 1).y + room.Vertex(t, 2).y) / 3.0f;
    weightedHeight += y * area;
    // The tiny minimum keeps the area above zero after a degenerate triangle, so the next one does
    // not reset the extent.
    candidate.area += std::max(area, 1e-9f);
}

}  // namespace

std::vector<PlaneCandidate> PlaneCandidates::Find(const VirtualRoom& room, std::vector<int>& trianglePlane) {
    trianglePlane.assign(room.triangleCount(), -1);
    std::vector<PlaneCandidate> candidates;

    PlaneCandidate floor;
    floor.classification = ArPlaneClassification::Floor;
    float ignored = 0;
    bool floorPieceSet = false;
    // The floor's height is that of its largest level: a rug on it does not lift the plane.
    std::map<long, std::pair<float, float>> levels;  // bucket -> (area, area x height)
    for (std::size_t t = 0; t < room.triangleCount(); ++t) {
        const glm::vec3 n = room.FaceNormal(t);
        // The highest corner decides, so a triangle that rises to kFloorHeight at any corner is
        // left out of the floor.
        const float y = std::max({room.Vertex(t, 0).y, room.Vertex(t, 1).y, room.Vertex(t, 2).y});
        if (n.y < kUpward || y >= kFloorHeight) {
            continue;
        }
        if (!floorPieceSet) {
            floor.piece = room.PieceOf(t);
            floorPieceSet = true;
        }
        Take(room, t, floor, ignored);
        const float area = TriangleArea(room, t);
        // With 1 cm buckets, a floor at 0 and a rug at 0.012 fall into levels 0 and 1; 20 m²
        // against 3 m² then gives a floor height of 0.
        auto& level = levels[std::lround(y / kSameHeight)];
        level.first += area;
        level.second += area * y;
        // Index 0 is written before the floor is stored. It holds because taking any triangle
        // makes floor.area positive, so the floor is pushed first.
        trianglePlane[t] = 0;
    }
    if (floor.area > 0) {
        const auto largest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
            return a.second.first < b.second.first;
        });
        floor.height = largest->second.first > 0 ? largest->second.second / largest->second.first : 0.0f;
        candidates.push_back(floor);
    }

    for (std::size_t p = 0; p < room.pieces().size(); ++p) {
        const RoomPiece& piece = room.pieces()[p];
        if (piece.category != "table") {
            continue;
        }
        // Upward triangles above the floor, bucketed by height; the bucket of the largest area is the top.
        std::map<long, std::vector<std::size_t>> byHeight;
        for (std::uint32_t t = piece.firstTriangle; t < piece.firstTriangle + piece.triangleCount; ++t) {
            const float y = room.Vertex(t, 0).y;
            if (room.FaceNormal(t).y >= kUpward && y >= kFloorHeight && trianglePlane[t] < 0) {
                byHeight[std::lround(y / kSameHeight)].push_back(t);
            }
        }
        const std::vector<std::size_t>* top = nullptr;
        float topArea = 0;
        for (const auto& [bucket, triangles] : byHeight) {
            float area = 0;
            for (std::size_t t : triangles) {
                area += TriangleArea(room, t);
            }
            // Strictly greater, so a bucket without area is never the top, and of equal buckets
            // the lowest wins.
            if (area > topArea) {
                topArea = area;
                top = &triangles;
            }
        }
        if (top == nullptr) {
            continue;
        }
        PlaneCandidate table;
        table.classification = ArPlaneClassification::Table;
        table.piece = static_cast<std::uint32_t>(p);
        float height = 0;
        const int index = static_cast<int>(candidates.size());
        for (std::size_t t : *top) {
            Take(room, t, table, height);
            trianglePlane[t] = index;
        }
        table.height = height / table.area;
        candidates.push_back(table);
    }
    return candidates;
}

}  // namespace kiln
