#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

// Draws a mesh at its object's pose, submesh i with material i. A renderer's own material instance (from
// material()) belongs to it: it is made from the shared material on first use and destroyed with the
// renderer, so changing it changes this renderer only.
class MeshRenderer : public Drawable {
public:
    Ref<Mesh> mesh() const { return mesh_; }
    void SetMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }

    Ref<Material> sharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    // This renderer's instance of its first material, made on first use; null without a shared material.
    Ref<Material> material();
    // Instances of every material.
    std::vector<Ref<Material>> materials();

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // The mesh's box in world space (empty at the object's position without a mesh).
    Bounds bounds() const;

    void Submit(DrawContext& context) override;
    void OnDestroy() override;

private:
    Ref<Material> InstanceAt(std::size_t index);

    Ref<Mesh> mesh_;
    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> instances_;  // owned: destroyed with the renderer
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace kiln
