#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln {

class VirtualRoom;

// Where a ray met the room.
struct RoomHit {
    float distance = 0;
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};  // the triangle's front
    std::uint32_t triangle = 0;
    std::uint32_t piece = 0;
};

// Ray queries against the room's own triangles: what the phone's camera and depth sensing see, as opposed
// to the scanned meshes in the physics world. Like the engine's rays it meets triangles from the front
// only. A bounding volume hierarchy keeps a query to a few dozen triangle tests.
class RoomRaycaster {
public:
    // Keeps a reference to the room, which must outlive it and stay unchanged.
    explicit RoomRaycaster(const VirtualRoom& room);

    // The nearest front-facing hit within maxDistance; `direction` need not be unit length.
    std::optional<RoomHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;
    // Whether anything is met before maxDistance (the first hit found, not the nearest).
    bool Blocked(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;

    std::size_t nodeCount() const { return nodes_.size(); }

private:
    struct Node {
        glm::vec3 lo;
        glm::vec3 hi;
        std::uint32_t first;  // leaf: first entry in order_; inner: index of the right child
        std::uint32_t count;  // leaf: triangle count; inner: 0 (the left child follows the node)
    };

    std::uint32_t Build(std::uint32_t first, std::uint32_t count, int depth);
    template <bool kAny>
    std::optional<RoomHit> Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;

    const VirtualRoom& room_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> order_;
    std::vector<glm::vec3> centroids_;
};

}  // namespace kiln
