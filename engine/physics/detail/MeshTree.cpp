#include "engine/physics/detail/MeshTree.h"

#include <algorithm>
#include <bit>

namespace kiln::detail {

namespace {

// As Bullet does: a box thinner than this on some axis is widened, so that flat triangles still overlap.
constexpr btScalar kMinimumSize = btScalar(0.002);

// Spreads the low 10 bits of v so that two zero bits follow each.
std::uint32_t Spread(std::uint32_t v) {
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

}  // namespace

void MeshTree::Build(const int* indices, int triangleCount, const btScalar* vertices, const btVector3& low,
                     const btVector3& high) {
    m_useQuantization = true;
    m_traversalMode = TRAVERSAL_STACKLESS;
    m_SubtreeHeaders.clear();
    setQuantizationValues(low, high);

    const auto count = static_cast<std::size_t>(std::max(triangleCount, 0));
    leaves_.resize(count);
    std::vector<std::uint64_t> keys(count);
    const btVector3 extent = high - low;
    btVector3 toGrid;
    for (int axis = 0; axis < 3; ++axis) {
        toGrid[axis] = extent[axis] > 0 ? btScalar(1023) / extent[axis] : btScalar(0);
    }
    for (std::size_t t = 0; t < count; ++t) {
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        btVector3 hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const btScalar* v = vertices + 3 * indices[3 * t + corner];
            const btVector3 p(v[0], v[1], v[2]);
            lo.setMin(p);
            hi.setMax(p);
        }
        std::uint32_t code = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar cell = ((lo[axis] + hi[axis]) * btScalar(0.5) - low[axis]) * toGrid[axis];
            const auto bits = static_cast<std::uint32_t>(std::clamp(cell, btScalar(0), btScalar(1023)));
            code |= Spread(bits) << (2 - axis);
            if (hi[axis] - lo[axis] < kMinimumSize) {
                hi[axis] += kMinimumSize / 2;
                lo[axis] -= kMinimumSize / 2;
            }
        }
        quantizeWithClamp(leaves_[t].m_quantizedAabbMin, lo, 0);
        quantizeWithClamp(leaves_[t].m_quantizedAabbMax, hi, 1);
        leaves_[t].m_escapeIndexOrTriangleIndex = static_cast<int>(t);
        keys[t] = std::uint64_t{code} << 32 | t;  // the triangle breaks ties, so the order is always the same
    }
    std::sort(keys.begin(), keys.end());
    codes_.resize(count);
    order_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        codes_[i] = static_cast<std::uint32_t>(keys[i] >> 32);
        order_[i] = static_cast<int>(keys[i] & 0xFFFFFFFFu);
    }

    m_quantizedContiguousNodes.resize(std::max(2 * triangleCount - 1, 0));
    next_ = 0;
    if (count > 0) {
        Node(0, static_cast<int>(count));
    }
    m_curNodeIndex = next_;
    codes_ = {};
    order_ = {};
    leaves_ = {};
}

// Lays out the subtree of sorted places [begin, end) depth first from the next free slot; an inner node
// stores minus the size of its subtree, which is how far a walk skips when the node's box is missed.
int MeshTree::Node(int begin, int end) {
    const int index = next_++;
    if (end - begin == 1) {
        m_quantizedContiguousNodes[index] =
            leaves_[static_cast<std::size_t>(order_[static_cast<std::size_t>(begin)])];
        return index;
    }
    const std::uint32_t first = codes_[static_cast<std::size_t>(begin)];
    const std::uint32_t last = codes_[static_cast<std::size_t>(end - 1)];
    int middle = begin + (end - begin) / 2;
    if (first != last) {
        // Every code of the range shares the bits above the highest one where first and last differ.
        const std::uint32_t bit = 1u << (31 - std::countl_zero(first ^ last));
        const auto cut = std::partition_point(codes_.begin() + begin, codes_.begin() + end,
                                              [bit](std::uint32_t code) { return (code & bit) == 0; });
        middle = static_cast<int>(cut - codes_.begin());
    }
    const int left = Node(begin, middle);
    const int right = Node(middle, end);

    btQuantizedBvhNode& node = m_quantizedContiguousNodes[index];
    const btQuantizedBvhNode& a = m_quantizedContiguousNodes[left];
    const btQuantizedBvhNode& b = m_quantizedContiguousNodes[right];
    for (int i = 0; i < 3; ++i) {
        node.m_quantizedAabbMin[i] = std::min(a.m_quantizedAabbMin[i], b.m_quantizedAabbMin[i]);
        node.m_quantizedAabbMax[i] = std::max(a.m_quantizedAabbMax[i], b.m_quantizedAabbMax[i]);
    }
    node.m_escapeIndexOrTriangleIndex = -(next_ - index);
    return index;
}

}  // namespace kiln::detail
