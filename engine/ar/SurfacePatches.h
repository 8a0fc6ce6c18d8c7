#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln {

class RoomRaycaster;
class VirtualRoom;
struct CameraPose;

// A 10 cm square of the room's surface facing one way: the unit of what the phone's camera has seen.
struct SurfacePatch {
    glm::vec3 point{0, 0, 0};   // the mean of the surface within it
    glm::vec3 normal{0, 1, 0};  // the mean face normal, unit
    float area = 0;             // m²
    std::uint32_t piece = 0;
    int plane = -1;  // the plane candidate it belongs to, if any
    std::uint8_t axis = 0;
    std::int8_t sign = 1;
    std::int32_t brick[3] = {0, 0, 0};
    // Metres from the camera when first seen; infinity until then.
    float seenFrom = std::numeric_limits<float>::infinity();

    bool seen() const { return seenFrom != std::numeric_limits<float>::infinity(); }
};

// What the camera has looked at: the room's surface in patches, each seen once the camera faced it, from
// within range, with nothing in between. Seeing is tested a budget of patches a frame, in a fixed
// rotation, so a sweep of the camera fills in over a few frames, the same way on every run.
class SurfacePatches {
public:
    static constexpr float kSize = 0.1f;
    // The grid the surface is sampled on to make the patches.
    static constexpr float kSampleCell = 0.025f;
    // A patch turned more than about 84 degrees from the camera is not seen.
    static constexpr float kMinFacing = 0.1f;

    // trianglePlane: the plane candidate of each triangle, or -1 (see PlaneCandidates).
    SurfacePatches(const VirtualRoom& room, const std::vector<int>& trianglePlane);

    std::size_t size() const { return patches_.size(); }
    const SurfacePatch& operator[](std::size_t index) const { return patches_[index]; }
    // The patch holding a surface point that faces along ±axis, or a neighbour facing the same way when
    // that brick holds none; -1 when there is neither.
    int Find(int axis, int sign, glm::vec3 surface) const;

    // One camera frame: tests up to `budget` unseen patches the camera could see within `range`, with a
    // ray against the room for each. Returns how many became seen.
    int Observe(const CameraPose& camera, const RoomRaycaster& rays, float range, int budget);
    // Marks a patch seen (scripts that reveal a room without walking it).
    void MarkSeen(std::size_t index, float distance);
    // Forgets everything seen.
    void Clear();

    // Patches in the order they were seen; readers keep how far they have read.
    const std::vector<std::uint32_t>& seenOrder() const { return seenOrder_; }
    // Rises with every Clear, so that readers know to start over.
    std::uint32_t generation() const { return generation_; }

private:
    static std::uint64_t Key(int axis, int sign, const std::int32_t brick[3]);
    static void BrickOf(int axis, int sign, glm::vec3 surface, std::int32_t brick[3]);

    std::vector<SurfacePatch> patches_;
    std::unordered_map<std::uint64_t, std::uint32_t> byKey_;
    std::vector<std::uint32_t> seenOrder_;
    std::size_t cursor_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace kiln
