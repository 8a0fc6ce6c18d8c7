#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/ar/VoxelSurface.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

class ArMeshChunk;
class ArSession;

struct ArMeshesChangedEventArgs {
    std::vector<ArMeshChunk*> added;
    std::vector<ArMeshChunk*> updated;
    std::vector<ArMeshChunk*> removed;
};

// Meshing: turns what the camera has seen into mesh chunks that physics rays hit and that hide virtual
// things behind real surfaces. A surface joins only after the camera has faced it from within the maximum
// integration distance; at the update rate (updates a second of device time) new chunks appear coarse and
// known ones refine a level or take in newly seen surface. Enabled, it meshes; disabled, its chunks stay
// as they are. The chunks are objects under this one.
class ArMeshManager : public Component {
public:
    Event<const ArMeshesChangedEventArgs&> meshesChanged;

    float voxelSize() const { return voxelSize_; }
    // Metres, 0.01 to 1; a change remakes every chunk on the new grid.
    void SetVoxelSize(float metres);
    float maxIntegrationDistance() const { return integrationDistance_; }
    void SetMaxIntegrationDistance(float metres);
    float targetFrameRate() const { return updateRate_; }
    // Updates a second, 0.1 to 60.
    void SetTargetFrameRate(float updatesPerSecond);
    // What the chunks draw with: depth only unless given (a debug view may want to see them).
    void SetMeshMaterial(Ref<Material> material);
    Ref<Material> meshMaterial() const;

    std::vector<ArMeshChunk*> chunks() const;
    // The chunks' meshes, each with its vertex count.
    std::vector<Ref<Mesh>> meshes() const;
    int chunkCount() const { return static_cast<int>(chunks_.size()); }
    std::size_t totalVertexCount() const;
    void DestroyAllMeshes();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the session: each frame.
    void UpdateMeshes(ArSession& session, double deviceSeconds);
    // For the session: the session's frame moved.
    void Follow(const ArSession& session);

private:
    struct Entry {
        Ref<ArMeshChunk> chunk;
        Ref<Mesh> mesh;
        bool dirty = false;
    };
    void Integrate(ArSession& session);
    ArMeshChunk& MakeChunk(ArSession& session, std::uint32_t index, const VoxelSurface& surface);

    ArSession* session_ = nullptr;
    float voxelSize_ = 0.05f;
    float integrationDistance_ = 5.0f;
    float updateRate_ = 5.0f;
    Ref<Material> material_;
    Ref<Material> ownMaterial_;
    // By chunk index of the session's voxel surface for voxelSize_.
    std::map<std::uint32_t, Entry> chunks_;
    float builtVoxel_ = 0;
    std::size_t readSeen_ = 0;
    std::uint32_t generation_ = 0;
    double nextUpdate_ = -1;
    std::uint64_t followed_ = 0;
    bool warnedLayer_ = false;
};

}  // namespace kiln
