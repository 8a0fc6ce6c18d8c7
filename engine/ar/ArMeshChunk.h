#pragma once

#include <cstddef>

#include "engine/ar/VoxelSurface.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace kiln {

// One scanned mesh piece: a cube of the voxel grid on its own object under the mesh manager, with a
// MeshCollider and a depth-only MeshRenderer on the layer "ARMesh", tagged "ARMesh".
class ArMeshChunk : public Component {
public:
    ChunkCoord coord() const { return coord_; }
    // Side length in metres (VoxelSurface::kChunkVoxels voxels).
    float size() const { return size_; }
    // 2 when it first appears (cells of 4 voxels), then 1, then 0 (cells of one voxel).
    int level() const { return level_; }
    Ref<Mesh> mesh() const { return mesh_; }
    std::size_t vertexCount() const;

private:
    friend class ArMeshManager;

    ChunkCoord coord_;
    float size_ = 0;
    int level_ = VoxelSurface::kLevels - 1;
    Ref<Mesh> mesh_;
};

}  // namespace kiln
