/*
 * Copies the visual mesh's vertices and triangles into the collider when the mesh or its version
 * changes; Awake fetches both components, and Update does nothing without them.
 */
#include "scene/PlaneMeshColliderSync.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace wispdeck {

void PlaneMeshColliderSync::Awake() {
    _meshFilter = gameObject().GetComponent<kiln::MeshRenderer>();
    _meshCollider = gameObject().GetComponent<kiln::MeshCollider>();
}

void PlaneMeshColliderSync::Update() {
    if (!_meshFilter || !_meshCollider) {
        return;
    }
    const kiln::Ref<kiln::Mesh> mesh = _meshFilter->mesh();
    // The version alone is not enough, since two meshes may share a number.
    if (!mesh || (mesh == copied_ && mesh->version() == copiedVersion_)) {
        return;
    }
    _meshCollider->SetMesh(mesh->vertices(), mesh->triangles());
    copied_ = mesh;
    copiedVersion_ = mesh->version();
}

}  // namespace wispdeck
