#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ar/SurfaceRasterizer.h"

namespace kiln {

class SurfacePatches;
class VirtualRoom;

// Integer coordinates of a meshing chunk: the chunk covers [coord, coord + 1) x chunkSize on each axis.
struct ChunkCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend auto operator<=>(const ChunkCoord&, const ChunkCoord&) = default;
};

// The room's surface on one voxel grid, cut into cubic chunks, ready to become scanned meshes. Each chunk
// has its facets at three levels of detail (cells of 4, 2 and 1 voxels): a chunk first appears coarse and
// refines. Every vertex sits on the voxel grid, moved by a fixed pseudo-random amount of less than a
// quarter voxel on each axis, the same for a grid point in every chunk and at every level, so the pieces
// meet without cracks and a flat floor scans as a slightly uneven one.
class VoxelSurface {
public:
    static constexpr int kChunkVoxels = 32;
    static constexpr int kLevels = 3;

    struct Facet {
        SurfaceFacet facet;
        int patch = -1;  // whose being seen lets the facet into the mesh
    };
    struct Chunk {
        ChunkCoord coord;
        std::array<std::vector<Facet>, kLevels> levels;
    };

    VoxelSurface(const VirtualRoom& room, const SurfacePatches& patches, float voxelSize);

    float voxelSize() const { return voxel_; }
    float chunkSize() const { return voxel_ * kChunkVoxels; }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // Index into chunks() or -1.
    int FindChunk(ChunkCoord coord) const;
    // The chunks holding facets of a patch.
    const std::vector<std::uint32_t>& ChunksOfPatch(std::size_t patch) const;

    // The mesh of a chunk at a level: the facets whose patches are seen, welded at shared grid points.
    void BuildMesh(std::size_t chunk, int level, const SurfacePatches& patches,
                   std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& triangles) const;

    // The fixed offset of a grid point (in voxels), each axis within (-voxel / 4, voxel / 4).
    static glm::vec3 Displacement(std::int32_t gx, std::int32_t gy, std::int32_t gz, float voxel);

private:
    float voxel_;
    std::vector<Chunk> chunks_;
    std::map<ChunkCoord, std::uint32_t> byCoord_;
    std::vector<std::vector<std::uint32_t>> patchChunks_;
};

}  // namespace kiln
