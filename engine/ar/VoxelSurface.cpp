/*
 * Sorts the room's surface facets into chunks once, then turns single chunks into triangle meshes
 * on request. The constructor rasterizes the room at each level and files every facet under its
 * chunk, with the index of its surface patch. BuildMesh reads those lists and emits a quad for
 * each facet whose patch has been seen. Facets hold only the patch index, so BuildMesh needs
 * patches numbered like those given to the constructor.
 */
#include "engine/ar/VoxelSurface.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/ar/SurfacePatches.h"
#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

// Each step can be undone, so different inputs give different outputs; the products wrap modulo
// 2^32. Zero maps to zero.
std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Packs 21 bits an axis into 63 bits. Keys are unique for coordinates from -1048576 to 1048575;
// negative ones keep their low bits, so -1 becomes 0x1FFFFF.
std::uint64_t PointKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    const auto field = [](std::int32_t v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFF);
    };
    return field(x) | (field(y) << 21) | (field(z) << 42);
}

}  // namespace

glm::vec3 VoxelSurface::Displacement(std::int32_t gx, std::int32_t gy, std::int32_t gz, float voxel) {
    std::uint32_t h =
        Mix(static_cast<std::uint32_t>(gx) * 0x9E3779B1u ^ Mix(static_cast<std::uint32_t>(gy) + 0x632BE5ABu) ^
            Mix(static_cast<std::uint32_t>(gz) * 0x85EBCA77u + 0x1B873593u));
    glm::vec3 offset;
    for (int a = 0; a < 3; ++a) {
        // Mixed again for each axis, so the three offsets come from different hash values.
        h = Mix(h + static_cast<std::uint32_t>(a) * 0x27D4EB2Fu);
        // 16 bits to (-1, 1), then to just under a quarter voxel.
        const float unit = (static_cast<float>(h & 0xFFFF) + 0.5f) / 32768.0f - 1.0f;
        offset[a] = unit * voxel * 0.2499f;
    }
    return offset;
}

// A voxel size of zero, below zero or NaN fails the comparison and becomes 0.05.
VoxelSurface::VoxelSurface(const VirtualRoom& room, const SurfacePatches& patches, float voxelSize)
    : voxel_(voxelSize > 0 ? voxelSize : 0.05f) {
    patchChunks_.resize(patches.size());
    const float chunk = chunkSize();
    for (int level = 0; level < kLevels; ++level) {
        // Level 0 is the finest: with 0.05 voxels the cells measure 0.05, 0.1 and 0.2.
        const float cell = voxel_ * static_cast<float>(1 << level);
        for (const SurfaceFacet& facet : SurfaceRasterizer::Rasterize(room, cell)) {
            // The chunk of the voxel on the facet's open side.
            glm::vec3 open = facet.surface;
            // Half a voxel towards the open side settles facets on a chunk border. With chunks of
            // 1.6, a facet at y = 1.6 goes to chunk 1 when it faces up (1.625) and to chunk 0 when
            // it faces down (1.575).
            open[facet.axis] += static_cast<float>(facet.sign) * voxel_ * 0.5f;
            // Floor, not truncation: -0.1 belongs to chunk -1, not 0.
            const ChunkCoord coord{static_cast<std::int32_t>(std::floor(open.x / chunk)),
                                   static_cast<std::int32_t>(std::floor(open.y / chunk)),
                                   static_cast<std::int32_t>(std::floor(open.z / chunk))};
            // The index stored for a new coordinate is the slot that the push below fills, so the
            // two must stay together.
            auto [it, added] = byCoord_.try_emplace(coord, static_cast<std::uint32_t>(chunks_.size()));
            if (added) {
                chunks_.push_back(Chunk{coord, {}});
            }
            const int patch = patches.Find(facet.axis, facet.sign, facet.surface);
            chunks_[it->second].levels[static_cast<std::size_t>(level)].push_back(Facet{facet, patch});
            if (patch >= 0) {
                std::vector<std::uint32_t>& list = patchChunks_[static_cast<std::size_t>(patch)];
                // A patch meets the same chunk through many facets and levels; the chunk is listed
                // once.
                if (std::find(list.begin(), list.end(), it->second) == list.end()) {
                    list.push_back(it->second);
                }
            }
        }
    }
}

int VoxelSurface::FindChunk(ChunkCoord coord) const {
    auto it = byCoord_.find(coord);
    return it == byCoord_.end() ? -1 : static_cast<int>(it->second);
}

const std::vector<std::uint32_t>& VoxelSurface::ChunksOfPatch(std::size_t patch) const {
    // A static empty list, so the returned reference stays valid for an unknown patch.
    static const std::vector<std::uint32_t> kNone;
    return patch < patchChunks_.size() ? patchChunks_[patch] : kNone;
}

void VoxelSurface::BuildMesh(std::size_t chunk, int level, const SurfacePatches& patches,
                             std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& triangles) const {
    // Cleared before the range check, so an unknown chunk yields an empty mesh rather than old
    // contents.
    vertices.clear();
    triangles.clear();
    if (chunk >= chunks_.size()) {
        return;
    }
    level = std::clamp(level, 0, kLevels - 1);
    const std::int32_t scale = 1 << level;
    // Lives for one call: vertices are shared within a chunk, while neighbouring chunks hold their
    // own copies of border points, at equal positions.
    std::unordered_map<std::uint64_t, std::uint32_t> welded;
    const std::int32_t corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Facet& entry : chunks_[chunk].levels[static_cast<std::size_t>(level)]) {
        if (entry.patch < 0 || !patches[static_cast<std::size_t>(entry.patch)].seen()) {
            continue;
        }
        const SurfaceFacet& f = entry.facet;
        const auto [u, w] = SurfaceRasterizer::Across(f.axis);
        std::uint32_t quad[4];
        for (int q = 0; q < 4; ++q) {
            std::int32_t g[3];
            // Cell units times scale give voxel grid units: at level 2, i = 3 has its corners at
            // 12 and 16. The depth k is read for each corner separately.
            g[f.axis] = f.k[static_cast<std::size_t>(q)] * scale;
            g[u] = (f.i + corners[q][0]) * scale;
            g[w] = (f.j + corners[q][1]) * scale;
            auto [it, added] =
                welded.try_emplace(PointKey(g[0], g[1], g[2]), static_cast<std::uint32_t>(vertices.size()));
            if (added) {
                const glm::vec3 grid(static_cast<float>(g[0]), static_cast<float>(g[1]),
                                     static_cast<float>(g[2]));
                vertices.push_back(grid * voxel_ + Displacement(g[0], g[1], g[2], voxel_));
            }
            quad[q] = it->second;
        }
        // Corners run so that the first across-axis crossed with the second gives +axis: that order faces
        // +axis, the other way round faces -axis.
        if (f.sign > 0) {
            triangles.insert(triangles.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
        } else {
            triangles.insert(triangles.end(), {quad[0], quad[2], quad[1], quad[0], quad[3], quad[2]});
        }
    }
}

}  // namespace kiln
