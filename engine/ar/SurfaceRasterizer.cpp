#include "engine/ar/SurfaceRasterizer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

// Cell indices far beyond any room still pack into 20 bits each.
constexpr std::int64_t kIndexBias = 1 << 19;

// From the low end: two bits of axis, one of sign, 20 each for i, j and k, and the top bit. Slot
// reads i and j back from bits 3 and 23, so the layouts must match.
std::uint64_t PackKey(int axis, int sign, std::int64_t i, std::int64_t j, std::int64_t k) {
    const auto field = [](std::int64_t v) { return static_cast<std::uint64_t>((v + kIndexBias) & 0xFFFFF); };
    return static_cast<std::uint64_t>(axis) | (static_cast<std::uint64_t>(sign > 0) << 2) | (field(i) << 3) |
           (field(j) << 23) | (field(k) << 43) | (std::uint64_t{1} << 63);
}

// The facet keys taken so far: open addressing over a power-of-two table, linear probing. Every key has
// its top bit set, so zero marks a free slot.
class KeySet {
public:
    // Starts with at least twice the expected number of slots: 1000 keys give 2048. The size must
    // stay a power of two, since positions are wrapped with a mask.
    explicit KeySet(std::size_t expected) {
        std::size_t size = 1024;
        while (size < expected * 2) {
            size *= 2;
        }
        slots_.assign(size, 0);
    }

    // True when the key was not there yet.
    bool Insert(std::uint64_t key) {
        // At most half of the slots are filled, so a probe always reaches a free one. A table of
        // 1024 holds 512 keys and grows on the next insert. Growing comes before Slot, whose
        // result depends on the table size.
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t i = Slot(key);
        while (slots_[i] != 0) {
            if (slots_[i] == key) {
                return false;
            }
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = key;
        ++count_;
        return true;
    }

private:
    // Neighbouring cells of one surface land in neighbouring slots (an 8 x 8 block of cells shares a
    // hashed base), so that a triangle's run of inserts stays in a few cache lines.
    std::size_t Slot(std::uint64_t key) const {
        const std::uint64_t i = (key >> 3) & 0xFFFFF;
        const std::uint64_t j = (key >> 23) & 0xFFFFF;
        // Clears the low three bits of i and j, so that only the 8 x 8 block, with its height,
        // axis and sign, is hashed.
        std::uint64_t block = key & ~((std::uint64_t{7} << 3) | (std::uint64_t{7} << 23));
        block ^= block >> 33;
        block *= 0xff51afd7ed558ccdULL;
        block ^= block >> 33;
        // Each block spans 64 slots: i = 9 and j = 10 have low bits 1 and 2, giving offset 10
        // within it.
        return static_cast<std::size_t>((block << 6) + ((i & 7) << 3) + (j & 7)) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<std::uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, 0);
        // Insert counts every key again. The doubled table has room for them all, so it does not
        // grow again midway.
        count_ = 0;
        for (std::uint64_t key : old) {
            if (key != 0) {
                Insert(key);
            }
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

}  // namespace

std::vector<SurfaceFacet> SurfaceRasterizer::Rasterize(const VirtualRoom& room, float cell) {
    std::vector<SurfaceFacet> facets;
    if (!(cell > 0)) {
        return facets;
    }
    // About one facet a cell of surface: size the tables for that at the start.
    double surfaceArea = 0;
    for (std::size_t t = 0; t < room.triangleCount(); ++t) {
        surfaceArea += 0.5 * glm::length(glm::cross(room.Vertex(t, 1) - room.Vertex(t, 0),
                                                    room.Vertex(t, 2) - room.Vertex(t, 0)));
    }
    const auto expected =
        static_cast<std::size_t>(surfaceArea / (static_cast<double>(cell) * cell) * 1.2) + 64;
    KeySet taken(expected);
    facets.reserve(expected);
    for (std::size_t t = 0; t < room.triangleCount(); ++t) {
        const glm::vec3 n = room.FaceNormal(t);
        if (n == glm::vec3(0)) {
            continue;
        }
        const glm::vec3 a = room.Vertex(t, 0);
        const glm::vec3 b = room.Vertex(t, 1);
        const glm::vec3 c = room.Vertex(t, 2);
        const glm::vec3 mag = glm::abs(n);
        const int axis = mag.x >= mag.y && mag.x >= mag.z ? 0 : (mag.y >= mag.z ? 1 : 2);
        const int sign = n[axis] > 0 ? 1 : -1;
        // Plain ints, not a structured binding: clang 14 cannot capture a binding in the lambda below.
        const std::array<int, 2> across = Across(axis);
        const int u = across[0];
        const int w = across[1];
        const float plane = glm::dot(n, a);
        // The surface's coordinate along `axis` above a point of the cross-plane.
        const auto height = [&](float pu, float pw) { return (plane - n[u] * pu - n[w] * pw) / n[axis]; };

        const float ax = a[u], ay = a[w], bx = b[u], by = b[w], cx = c[u], cy = c[w];
        const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (std::abs(area) < 1e-12f) {
            continue;
        }
        const int i0 = static_cast<int>(std::floor(std::min({ax, bx, cx}) / cell));
        const int i1 = static_cast<int>(std::floor(std::max({ax, bx, cx}) / cell));
        const int j0 = static_cast<int>(std::floor(std::min({ay, by, cy}) / cell));
        const int j1 = static_cast<int>(std::floor(std::max({ay, by, cy}) / cell));
        for (int i = i0; i <= i1; ++i) {
            for (int j = j0; j <= j1; ++j) {
                const float px = (static_cast<float>(i) + 0.5f) * cell;
                const float py = (static_cast<float>(j) + 0.5f) * cell;
                const float e0 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
                const float e1 = (cx - bx) * (py - by) - (cy - by) * (px - bx);
                const float e2 = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
                const bool inside =
                    area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
                if (!inside) {
                    continue;
                }
                const float h = height(px, py);
                const auto kc = static_cast<std::int64_t>(std::lround(h / cell));
                if (!taken.Insert(PackKey(axis, sign, i, j, kc))) {
                    continue;
                }
                SurfaceFacet facet;
                facet.axis = static_cast<std::uint8_t>(axis);
                facet.sign = static_cast<std::int8_t>(sign);
                facet.i = i;
                facet.j = j;
                const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int q = 0; q < 4; ++q) {
                    const float hu = (static_cast<float>(i) + corners[q][0]) * cell;
                    const float hw = (static_cast<float>(j) + corners[q][1]) * cell;
                    facet.k[static_cast<std::size_t>(q)] =
                        static_cast<std::int32_t>(std::lround(height(hu, hw) / cell));
                }
                facet.surface[axis] = h;
                facet.surface[u] = px;
                facet.surface[w] = py;
                facet.triangle = static_cast<std::uint32_t>(t);
                facets.push_back(facet);
            }
        }
    }
    return facets;
}

}  // namespace kiln
