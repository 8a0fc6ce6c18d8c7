/*
 * Draws each submesh with the material in the same slot and makes private material copies on
 * request. materials_ is what gets drawn; instances_ records which of those copies this renderer
 * made and must destroy. InstanceAt writes a new copy to both, so Submit needs no distinction
 * between shared and own materials.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"

namespace kiln {

// Once material() has run, the first slot holds the instance, and this returns that.
Ref<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? Ref<Material>() : materials_.front();
}

// An instance replaced here stays in instances_ until OnDestroy.
void MeshRenderer::SetSharedMaterial(Ref<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
}

// The index must be within materials_. A material shared by two slots is cloned once for each.
Ref<Material> MeshRenderer::InstanceAt(std::size_t index) {
    Material* shared = materials_[index].get();
    if (shared == nullptr) {
        return {};
    }
    const bool owned = std::any_of(instances_.begin(), instances_.end(),
                                   [&](const Ref<Material>& instance) { return instance.get() == shared; });
    if (owned) {
        return materials_[index];
    }
    Ref<Material> instance = shared->Clone();
    instances_.push_back(instance);
    materials_[index] = instance;
    return instance;
}

Ref<Material> MeshRenderer::material() {
    return materials_.empty() ? Ref<Material>() : InstanceAt(0);
}

// Clones whatever is still shared; sharedMaterials() reads without doing so.
std::vector<Ref<Material>> MeshRenderer::materials() {
    std::vector<Ref<Material>> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        out.push_back(InstanceAt(i));
    }
    return out;
}

Bounds MeshRenderer::bounds() const {
    const glm::mat4 model = transform().localToWorldMatrix();
    if (const Mesh* m = mesh_.get()) {
        return m->bounds().Transformed(model);
    }
    // The matrix's fourth column is the object's world position.
    return Bounds{glm::vec3(model[3]), glm::vec3(0)};
}

void MeshRenderer::Submit(DrawContext& context) {
    const Mesh* m = mesh_.get();
    if (m == nullptr) {
        return;
    }
    const glm::mat4 model = transform().localToWorldMatrix();
    // The shorter list decides: with 3 materials and 2 submeshes the third is ignored, and a
    // submesh without a material is not drawn.
    for (std::size_t i = 0; i < materials_.size() && static_cast<int>(i) < m->subMeshCount(); ++i) {
        if (const Material* material = materials_[i].get()) {
            context.Draw(*m, *material, model, static_cast<int>(i), castShadows_, receiveShadows_);
        }
    }
}

// Shared materials are left alone, as other renderers may use them.
void MeshRenderer::OnDestroy() {
    for (const Ref<Material>& instance : instances_) {
        if (Material* owned = instance.get()) {
            engine().Destroy(*owned);
        }
    }
    instances_.clear();
}

}  // namespace kiln
