/*
 * Builds a tree of boxes over the room's triangles once, then walks it for each ray with a small
 * fixed stack. The build reorders a list of triangle indices so that each leaf is a contiguous run
 * of it, while the room's own triangles stay where they are. Nearest-hit and any-hit queries share
 * one traversal and differ only in whether the first accepted triangle ends it. Each accepted hit
 * shortens the search distance, which cuts off later boxes and triangles.
 */
#include "engine/ar/RoomRaycaster.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

constexpr std::uint32_t kLeafSize = 4;
// Bounds both the recursion of Build and the traversal stack in Cast, so the two must change
// together.
constexpr int kMaxDepth = 48;

// Entry distance of a ray into a box, or infinity for a miss.
float EnterBox(glm::vec3 lo, glm::vec3 hi, glm::vec3 origin, glm::vec3 inverse, float maxDistance) {
    const glm::vec3 t0 = (lo - origin) * inverse;
    const glm::vec3 t1 = (hi - origin) * inverse;
    const glm::vec3 near = glm::min(t0, t1);
    const glm::vec3 far = glm::max(t0, t1);
    // Clamping to zero makes a ray that starts inside the box enter at once. For a box from x = 2
    // to 3 straight ahead along x, this gives 2 and the exit is 3; with maxDistance 1.5 the exit
    // becomes 1.5 and the box is missed.
    const float enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
    const float leave = std::min(std::min(far.x, far.y), std::min(far.z, maxDistance));
    // Equality counts as a hit, since the box of a flat, axis-aligned wall has no thickness and
    // its entry equals its exit.
    return enter <= leave ? enter : INFINITY;
}

}  // namespace

RoomRaycaster::RoomRaycaster(const VirtualRoom& room) : room_(room) {
    const std::size_t count = room.triangleCount();
    order_.resize(count);
    centroids_.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        order_[t] = static_cast<std::uint32_t>(t);
        centroids_[t] = (room.Vertex(t, 0) + room.Vertex(t, 1) + room.Vertex(t, 2)) / 3.0f;
    }
    // An empty room gets no nodes, which Cast checks for. It also means that a node with count 0
    // is an inner node and not an empty leaf.
    if (count > 0) {
        nodes_.reserve(count / 2 + 1);
        Build(0, static_cast<std::uint32_t>(count), 0);
    }
    centroids_ = {};
}

// Writes the subtree for order_[first, first + count) in depth-first order and returns its root's
// index. Ten triangles with distinct centroids split into 5 and 5, then each into 2 and 3: the
// root is node 0, its left child node 1 and its right child node 4.
std::uint32_t RoomRaycaster::Build(std::uint32_t first, std::uint32_t count, int depth) {
    // The node is addressed by index throughout, because the recursive calls append to nodes_ and
    // may move it, which would leave a reference dangling.
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(Node{});
    glm::vec3 lo(INFINITY);
    glm::vec3 hi(-INFINITY);
    glm::vec3 centerLo(INFINITY);
    glm::vec3 centerHi(-INFINITY);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const std::uint32_t t = order_[i];
        for (int corner = 0; corner < 3; ++corner) {
            lo = glm::min(lo, room_.Vertex(t, corner));
            hi = glm::max(hi, room_.Vertex(t, corner));
        }
        centerLo = glm::min(centerLo, centroids_[t]);
        centerHi = glm::max(centerHi, centroids_[t]);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    const glm::vec3 spread = centerHi - centerLo;
    // When all centroids coincide no axis can separate them, so they stay in one leaf, even one
    // larger than kLeafSize.
    if (count <= kLeafSize || depth >= kMaxDepth || std::max({spread.x, spread.y, spread.z}) <= 0) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    // Splitting at the median position rather than at a coordinate keeps both halves non-empty and
    // the tree shallow. Only the partition matters; the order within each half does not.
    std::nth_element(
        order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
        [&](std::uint32_t a, std::uint32_t b) { return centroids_[a][axis] < centroids_[b][axis]; });
    // The left half must be built first, directly after its parent is appended, because Cast finds
    // the left child at the parent's index plus one.
    Build(first, half, depth + 1);
    const std::uint32_t right = Build(first + half, count - half, depth + 1);
    nodes_[index].first = right;
    nodes_[index].count = 0;
    return index;
}

template <bool kAny>
std::optional<RoomHit> RoomRaycaster::Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which would pass a plain "less than or equal" test.
    if (nodes_.empty() || !(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0)) {
        return std::nullopt;
    }
    const glm::vec3 d = direction / length;
    // A huge finite slope instead of infinity keeps the slab test free of 0 x infinity.
    const auto invert = [](float c) { return c == 0 ? 1e30f : 1.0f / c; };
    const glm::vec3 inverse(invert(d.x), invert(d.y), invert(d.z));
    float best = maxDistance;
    std::optional<RoomHit> hit;

    // Replacing an inner node by its two children adds one entry per level, so the depth limit
    // keeps the stack within this size.
    std::uint32_t stack[2 * kMaxDepth + 4];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        // The box was tested before it was pushed, but best may have shrunk since then.
        if (EnterBox(node.lo, node.hi, origin, inverse, best) == INFINITY) {
            continue;
        }
        if (node.count == 0) {
            const std::uint32_t left = static_cast<std::uint32_t>(&node - nodes_.data()) + 1;
            const std::uint32_t right = node.first;
            const float tl = EnterBox(nodes_[left].lo, nodes_[left].hi, origin, inverse, best);
            const float tr = EnterBox(nodes_[right].lo, nodes_[right].hi, origin, inverse, best);
            // The nearer child is searched first, so that later boxes are cut by a shorter best distance.
            if (tl <= tr) {
                // The stack is last in, first out, so the farther child goes in first. Two missed
                // children compare equal and neither is pushed.
                if (tr != INFINITY)
                    stack[top++] = right;
                if (tl != INFINITY)
                    stack[top++] = left;
            } else {
                if (tl != INFINITY)
                    stack[top++] = left;
                if (tr != INFINITY)
                    stack[top++] = right;
            }
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            const std::uint32_t t = order_[i];
            const glm::vec3 a = room_.Vertex(t, 0);
            const glm::vec3 e1 = room_.Vertex(t, 1) - a;
            const glm::vec3 e2 = room_.Vertex(t, 2) - a;
            const glm::vec3 p = glm::cross(d, e2);
            // Positive exactly when the ray comes at the triangle's front.
            const float det = glm::dot(e1, p);
            if (!(det > 1e-12f)) {
                continue;
            }
            const glm::vec3 s = origin - a;
            // u and v are the hit point's weights for corners 1 and 2; the point lies in the
            // triangle when both are non-negative and their sum is at most 1.
            const float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) {
                continue;
            }
            const glm::vec3 q = glm::cross(s, e1);
            const float v = glm::dot(d, q) / det;
            if (v < 0 || u + v > 1) {
                continue;
            }
            const float distance = glm::dot(e2, q) / det;
            // A hit at exactly maxDistance does not count, and of two hits at the same distance
            // the one found first stays.
            if (distance < 0 || distance >= best) {
                continue;
            }
            best = distance;
            hit = RoomHit{distance, origin + d * distance, room_.FaceNormal(t), t, room_.PieceOf(t)};
            if (kAny) {
                return hit;
            }
        }
    }
    return hit;
}

std::optional<RoomHit> RoomRaycaster::Raycast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance) const {
    return Cast<false>(origin, direction, maxDistance);
}

bool RoomRaycaster::Blocked(glm::vec3 origin, glm::vec3 direction, float maxDistance) const {
    return Cast<true>(origin, direction, maxDistance).has_value();
}

}  // namespace kiln
