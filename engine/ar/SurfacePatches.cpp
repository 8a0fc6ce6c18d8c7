/*
 * Groups fine surface samples into patches keyed by facing and brick, then tracks which of them
 * the camera has seen. The constructor fixes the set of patches, so an index stays valid for the
 * object's life; afterwards only the seen state changes. Observe runs the cheap geometric tests
 * before spending a ray, and both it and outside callers record a patch through MarkSeen, which
 * keeps the order list free of repeats.
 */
#include "engine/ar/SurfacePatches.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ar/CameraPose.h"
#include "engine/ar/RoomRaycaster.h"
#include "engine/ar/SurfaceRasterizer.h"
#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

constexpr std::int64_t kBrickBias = 1 << 18;
// A point on the surface is nudged this far off it before it is put in a brick, so that a surface lying
// on a brick boundary falls on its open side, the same way every time.
constexpr float kOpenSide = 0.01f;

}  // namespace

// Packs two bits of axis, one of sign and three 19-bit brick coordinates. The bias makes negative
// coordinates non-negative: brick -1 is stored as 262143.
std::uint64_t SurfacePatches::Key(int axis, int sign, const std::int32_t brick[3]) {
    const auto field = [](std::int64_t v) { return static_cast<std::uint64_t>((v + kBrickBias) & 0x7FFFF); };
    return static_cast<std::uint64_t>(axis) | (static_cast<std::uint64_t>(sign > 0) << 2) |
           (field(brick[0]) << 3) | (field(brick[1]) << 22) | (field(brick[2]) << 41);
}

void SurfacePatches::BrickOf(int axis, int sign, glm::vec3 surface, std::int32_t brick[3]) {
    // A wall at x = 0.1 facing +x is put at 0.11, brick 1; the same wall facing -x is put at 0.09,
    // brick 0.
    surface[axis] += static_cast<float>(sign) * kOpenSide;
    for (int a = 0; a < 3; ++a) {
        brick[a] = static_cast<std::int32_t>(std::floor(surface[a] / kSize));
    }
}

SurfacePatches::SurfacePatches(const VirtualRoom& room, const std::vector<int>& trianglePlane) {
    const std::vector<SurfaceFacet> facets = SurfaceRasterizer::Rasterize(room, kSampleCell);
    std::vector<glm::vec3> normalSums;
    for (const SurfaceFacet& facet : facets) {
        std::int32_t brick[3];
        BrickOf(facet.axis, facet.sign, facet.surface, brick);
        const std::uint64_t key = Key(facet.axis, facet.sign, brick);
        // The size before the push is the new patch's index, so patches_ and normalSums must grow
        // together.
        auto [it, added] = byKey_.try_emplace(key, static_cast<std::uint32_t>(patches_.size()));
        if (added) {
            SurfacePatch patch;
            patch.point = glm::vec3(0);
            patch.piece = room.PieceOf(facet.triangle);
            patch.axis = facet.axis;
            patch.sign = facet.sign;
            for (int a = 0; a < 3; ++a) {
                patch.brick[a] = brick[a];
            }
            patches_.push_back(patch);
            normalSums.emplace_back(0);
        }
        SurfacePatch& patch = patches_[it->second];
        patch.point += facet.surface;  // a sum until the division below
        patch.area += kSampleCell * kSampleCell;
        normalSums[it->second] += room.FaceNormal(facet.triangle);
        // The first facet with a plane decides; later ones do not replace it.
        if (patch.plane < 0 && facet.triangle < trianglePlane.size()) {
            patch.plane = trianglePlane[facet.triangle];
        }
    }
    for (std::size_t p = 0; p < patches_.size(); ++p) {
        SurfacePatch& patch = patches_[p];
        // Area over cell area is the number of facets: 16 facets of 0.000625 m² make 0.01 m², and
        // the sum is divided by 16.
        patch.point /= patch.area / (kSampleCell * kSampleCell);
        const float length = glm::length(normalSums[p]);
        patch.normal = length > 1e-6f ? normalSums[p] / length : glm::vec3(0, 1, 0);
    }
}

int SurfacePatches::Find(int axis, int sign, glm::vec3 surface) const {
    std::int32_t brick[3];
    BrickOf(axis, sign, surface, brick);
    if (auto it = byKey_.find(Key(axis, sign, brick)); it != byKey_.end()) {
        return static_cast<int>(it->second);
    }
    // The first neighbour in this fixed order is returned, not the nearest, so the same point
    // gives the same patch each time.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const std::int32_t near[3] = {brick[0] + dx, brick[1] + dy, brick[2] + dz};
                if (auto it = byKey_.find(Key(axis, sign, near)); it != byKey_.end()) {
                    return static_cast<int>(it->second);
                }
            }
        }
    }
    return -1;
}

int SurfacePatches::Observe(const CameraPose& camera, const RoomRaycaster& rays, float range, int budget) {
    const std::size_t count = patches_.size();
    int found = 0;
    for (std::size_t step = 0; step < count && budget > 0; ++step) {
        const std::size_t index = (cursor_ + step) % count;
        SurfacePatch& patch = patches_[index];
        if (patch.seen()) {
            continue;
        }
        const glm::vec3 toCamera = camera.position - patch.point;
        const float distance = glm::length(toCamera);
        // Comparing against kMinFacing times the distance tests the cosine of the angle without
        // normalising toCamera.
        if (distance > range || distance < 1e-4f ||
            glm::dot(patch.normal, toCamera) < kMinFacing * distance || !camera.Sees(patch.point)) {
            continue;
        }
        --budget;
        // The cursor moves only when the budget runs out, so the next frame resumes after the last
        // patch tested. With 100 patches and a last test at index 99 it wraps to 0.
        if (budget == 0) {
            cursor_ = (index + 1) % count;
        }
        // A patch's point is a mean and can lie slightly off the real surface, so nearby hits are
        // not taken as blocking. At 3 m the tolerance is 0.07: a hit at 2.95 leaves the patch
        // visible, one at 2.90 hides it.
        const float tolerance = 0.04f + 0.01f * distance;
        const std::optional<RoomHit> hit = rays.Raycast(camera.position, -toCamera, distance + tolerance);
        if (hit && hit->distance < distance - tolerance) {
            continue;
        }
        MarkSeen(index, distance);
        ++found;
    }
    return found;
}

void SurfacePatches::MarkSeen(std::size_t index, float distance) {
    if (index >= patches_.size() || patches_[index].seen()) {
        return;
    }
    patches_[index].seenFrom = std::max(0.0f, distance);
    seenOrder_.push_back(static_cast<std::uint32_t>(index));
}

void SurfacePatches::Clear() {
    for (SurfacePatch& patch : patches_) {
        patch.seenFrom = std::numeric_limits<float>::infinity();
    }
    // Readers' positions in this list become meaningless here, which the raised generation tells
    // them.
    seenOrder_.clear();
    cursor_ = 0;
    ++generation_;
}

}  // namespace kiln
