#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ar/ArPlaneClassification.h"

namespace kiln {

class VirtualRoom;

// A flat upward surface of the room that plane detection can find once the camera has seen enough of it.
struct PlaneCandidate {
    ArPlaneClassification classification = ArPlaneClassification::None;
    float height = 0;     // of the surface, metres
    glm::vec2 min{0, 0};  // its extent on the floor plan (x, z)
    glm::vec2 max{0, 0};
    float area = 0;           // m², of its triangles
    std::uint32_t piece = 0;  // the piece it belongs to (the first, for the floor)
};

// Which surfaces of a room are planes worth detecting: one floor, made of every upward triangle at floor
// height whatever piece it belongs to (a rug lies on the floor, a hallway's floor runs on through the
// doorway), and the top of each table (the largest upward surface of a piece whose category is "table").
class PlaneCandidates {
public:
    // Upward means a face normal within about 8 degrees of straight up.
    static constexpr float kUpward = 0.99f;
    // Floor height: surfaces lower than this belong to the floor.
    static constexpr float kFloorHeight = 0.05f;
    // Upward triangles of a table within this of each other's height make one surface.
    static constexpr float kSameHeight = 0.01f;

    // The candidates, and for every triangle of the room the candidate it belongs to (-1 for none).
    static std::vector<PlaneCandidate> Find(const VirtualRoom& room, std::vector<int>& trianglePlane);
};

}  // namespace kiln
