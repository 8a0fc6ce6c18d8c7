/*
 * Turns the surface the session has seen into mesh objects, one for each voxel-grid chunk that
 * shows something. UpdateMeshes drives it: it moves the chunks after an origin change, keeps to
 * the update rate, and lets Integrate mark the chunks touched by newly seen patches and rebuild or
 * refine them. readSeen_, generation_ and builtVoxel_ record what the chunks were built from, and
 * a new generation or voxel size discards them all. Listeners hear of additions and updates
 * together, and of removals separately.
 */
#include "engine/ar/ArMeshManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ar/ArMeshChunk.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/SurfacePatches.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace kiln {

void ArMeshManager::SetVoxelSize(float metres) {
    // A NaN or infinite size leaves the old one in place. A new size takes effect at the next
    // Integrate, which rebuilds everything.
    voxelSize_ = std::isfinite(metres) ? std::clamp(metres, 0.01f, 1.0f) : voxelSize_;
}

void ArMeshManager::SetMaxIntegrationDistance(float metres) {
    integrationDistance_ = std::isfinite(metres) ? std::clamp(metres, 0.1f, 100.0f) : integrationDistance_;
}

void ArMeshManager::SetTargetFrameRate(float updatesPerSecond) {
    // The floor of 0.1 keeps the period in UpdateMeshes finite, at 10 seconds or less.
    updateRate_ = std::isfinite(updatesPerSecond) ? std::clamp(updatesPerSecond, 0.1f, 60.0f) : updateRate_;
}

void ArMeshManager::SetMeshMaterial(Ref<Material> material) {
    material_ = std::move(material);
    for (const auto& [index, entry] : chunks_) {
        if (ArMeshChunk* chunk = entry.chunk.get()) {
            if (auto* renderer = chunk->GetComponent<MeshRenderer>()) {
                renderer->SetSharedMaterial(meshMaterial());
            }
        }
    }
}

Ref<Material> ArMeshManager::meshMaterial() const {
    // Setting an empty material therefore brings back the depth-only one made in Awake.
    return material_ ? material_ : ownMaterial_;
}

std::vector<ArMeshChunk*> ArMeshManager::chunks() const {
    std::vector<ArMeshChunk*> out;
    for (const auto& [index, entry] : chunks_) {
        if (ArMeshChunk* chunk = entry.chunk.get()) {
            out.push_back(chunk);
        }
    }
    return out;
}

std::vector<Ref<Mesh>> ArMeshManager::meshes() const {
    std::vector<Ref<Mesh>> out;
    for (const auto& [index, entry] : chunks_) {
        if (entry.mesh) {
            out.push_back(entry.mesh);
        }
    }
    return out;
}

std::size_t ArMeshManager::totalVertexCount() const {
    std::size_t total = 0;
    for (const auto& [index, entry] : chunks_) {
        if (const Mesh* mesh = entry.mesh.get()) {
            total += mesh->vertexCount();
        }
    }
    return total;
}

void ArMeshManager::Awake() {
    ownMaterial_ = engine().CreateAsset<Material>(engine(), ShaderKind::DepthOnly);
    ownMaterial_->SetName("AR mesh occlusion");
}

void ArMeshManager::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArMeshManager on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
    // A negative time makes the first update after enabling run at once.
    nextUpdate_ = -1;
}

// The chunks stay in the scene while the manager is disabled; DestroyAllMeshes is what removes
// them.
void ArMeshManager::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
}

void ArMeshManager::OnDestroy() {
    DestroyAllMeshes();
    if (Material* material = ownMaterial_.get()) {
        engine().Destroy(*material);
    }
}

void ArMeshManager::DestroyAllMeshes() {
    ArMeshesChangedEventArgs changes;
    for (auto& [index, entry] : chunks_) {
        if (ArMeshChunk* chunk = entry.chunk.get()) {
            changes.removed.push_back(chunk);
            engine().Destroy(chunk->gameObject());
        }
        if (Mesh* mesh = entry.mesh.get()) {
            engine().Destroy(*mesh);
        }
    }
    // Emptied before the event is raised, so a listener that queries the manager finds no chunks.
    chunks_.clear();
    // Everything seen is read again, so the next update brings back what is still known.
    readSeen_ = 0;
    if (!changes.removed.empty() && attached()) {
        meshesChanged.Invoke(*this, changes);
    }
}

void ArMeshManager::UpdateMeshes(ArSession& session, double deviceSeconds) {
    // Comes before the rate check, so chunks follow a moved origin even when no rebuild is due.
    Follow(session);
    // The tolerance accepts a call that falls short of the due time only by rounding.
    if (nextUpdate_ >= 0 && deviceSeconds + 1e-9 < nextUpdate_) {
        return;
    }
    const double period = 1.0 / updateRate_;
    // At 10 updates a second, one due at 1.0 and run at 1.02 sets the next to 1.1, keeping the
    // beat. Run as late as 2.0, it sets 2.05, so missed updates are not made up in a burst.
    nextUpdate_ = nextUpdate_ < 0 ? deviceSeconds + period
                                  : std::max(nextUpdate_ + period, deviceSeconds + period * 0.5);
    Integrate(session);
}

void ArMeshManager::Integrate(ArSession& session) {
    const SurfacePatches& coverage = session.coverage();
    // Must precede the reading below: DestroyAllMeshes sets readSeen_ back to 0, and the old chunk
    // indices belong to the old grid.
    if (coverage.generation() != generation_ || builtVoxel_ != voxelSize_) {
        DestroyAllMeshes();
        generation_ = coverage.generation();
        builtVoxel_ = voxelSize_;
    }
    const VoxelSurface& surface = session.VoxelSurfaceFor(voxelSize_);
    ArMeshesChangedEventArgs changes;

    // Newly seen surface marks its chunks; a patch seen from too far is no part of the scan.
    const std::vector<std::uint32_t>& order = coverage.seenOrder();
    // Several patches can touch the same chunk, and the set keeps each index once.
    std::set<std::uint32_t> fresh;
    // The position carries over between updates, so only new entries are read. One skipped for
    // distance is not looked at again until DestroyAllMeshes resets the position.
    for (; readSeen_ < order.size(); ++readSeen_) {
        const SurfacePatch& patch = coverage[order[readSeen_]];
        if (patch.seenFrom > integrationDistance_) {
            continue;
        }
        for (std::uint32_t index : surface.ChunksOfPatch(order[readSeen_])) {
            fresh.insert(index);
        }
    }
    for (std::uint32_t index : fresh) {
        if (auto it = chunks_.find(index); it != chunks_.end()) {
            it->second.dirty = true;
        } else {
            // Only a marker so far: the object is made below, once BuildMesh gives triangles.
            chunks_[index] = Entry{{}, {}, true};
        }
    }

    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    for (auto& [index, entry] : chunks_) {
        ArMeshChunk* chunk = entry.chunk.get();
        // A chunk above level 0 is rebuilt even without new surface, which takes it from 2 to 1 to
        // 0 over successive updates.
        const bool coarser = chunk != nullptr && chunk->level_ > 0;
        if (!entry.dirty && !coarser) {
            continue;
        }
        // A new chunk starts coarse; each update refines a known one by a level.
        int level = chunk == nullptr ? VoxelSurface::kLevels - 1 : std::max(0, chunk->level_ - 1);
        surface.BuildMesh(index, level, coverage, vertices, triangles);
        // What was seen may be too small for the coarse grid; a new chunk then starts finer.
        while (chunk == nullptr && triangles.empty() && level > 0) {
            surface.BuildMesh(index, --level, coverage, vertices, triangles);
        }
        entry.dirty = false;
        if (triangles.empty()) {
            if (chunk != nullptr) {
                // The old mesh stays, but the level still drops; otherwise the same empty build
                // would be repeated at every update.
                chunk->level_ = level;
            }
            continue;
        }
        const bool made = chunk == nullptr;
        if (made) {
            chunk = &MakeChunk(session, index, surface);
            entry.chunk = Ref<ArMeshChunk>(*chunk);
            // The entry holds its own mesh ref, so DestroyAllMeshes can reach the mesh without
            // going through the chunk.
            entry.mesh = chunk->mesh_;
        }
        chunk->level_ = level;
        if (Mesh* mesh = entry.mesh.get()) {
            mesh->Clear();
            mesh->SetVertices(vertices);
            mesh->SetTriangles(triangles);
            mesh->RecalculateNormals();
            mesh->RecalculateBounds();
        }
        if (auto* collider = chunk->GetComponent<MeshCollider>()) {
            // Given the same arrays as the mesh, so collision and drawing stay at the same level
            // of detail.
            collider->SetMesh(vertices, triangles);
        }
        (made ? changes.added : changes.updated).push_back(chunk);
    }
    // Marked chunks that show nothing at all wait until more of them is seen.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        it = it->second.chunk.get() == nullptr && !it->second.dirty ? chunks_.erase(it) : std::next(it);
    }
    // Raised after the loops, so a listener may call DestroyAllMeshes without disturbing an
    // iteration over chunks_.
    if (!changes.added.empty() || !changes.updated.empty()) {
        meshesChanged.Invoke(*this, changes);
    }
}

ArMeshChunk& ArMeshManager::MakeChunk(ArSession& session, std::uint32_t index, const VoxelSurface& surface) {
    const ChunkCoord coord = surface.chunks()[index].coord;
    GameObject& object =
        engine().CreateObject(fmt::format("ARMesh chunk {} {} {}", coord.x, coord.y, coord.z));
    object.transform().SetParent(&transform(), false);
    const int layer = engine().layers().NameToLayer("ARMesh");
    // MakeChunk runs once per chunk, so the flag limits the warning to one.
    if (layer < 0 && !warnedLayer_) {
        log().Warning("ArMeshManager: no layer is named \"ARMesh\"; mesh chunks go on the layer Default");
        warnedLayer_ = true;
    }
    object.SetLayer(layer >= 0 ? layer : 0);
    object.SetTag("ARMesh");
    const ArPose& frame = session.sessionFromRoom();
    // Every chunk gets this same pose, not one at its own cube, because the vertices are already
    // placed in the room's frame.
    object.transform().SetPositionAndRotation(frame.position, frame.rotation);

    ArMeshChunk& chunk = object.AddComponent<ArMeshChunk>();
    chunk.coord_ = coord;
    chunk.size_ = surface.chunkSize();
    // Starts empty; Integrate fills it and the collider as soon as MakeChunk returns.
    chunk.mesh_ = engine().CreateAsset<Mesh>(engine());
    chunk.mesh_->SetName(object.name());
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(chunk.mesh_);
    renderer.SetSharedMaterial(meshMaterial());
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    object.AddComponent<MeshCollider>();
    return chunk;
}

void ArMeshManager::Follow(const ArSession& session) {
    // Transforms are rewritten only when the origin version differs. Chunks made later need no
    // catching up, since MakeChunk reads the current frame.
    if (followed_ == session.originVersion()) {
        return;
    }
    followed_ = session.originVersion();
    const ArPose& frame = session.sessionFromRoom();
    for (const auto& [index, entry] : chunks_) {
        if (ArMeshChunk* chunk = entry.chunk.get()) {
            chunk->transform().SetPositionAndRotation(frame.position, frame.rotation);
        }
    }
}

}  // namespace kiln
