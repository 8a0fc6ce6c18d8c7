/*
 * Stores a material's properties and answers for them by name. "_Color" and "_MainTex" live in
 * members of their own, and the named accessors redirect those two names there, so both ways of
 * access see one value. Other names go to a map for their type, which means a float and a colour
 * may share a name without touching each other.
 */
#include "engine/render/Material.h"

#include "engine/core/Engine.h"

namespace kiln {

// The cut-off is stored from the start because GetFloat would otherwise give 0 for it.
Material::Material(Engine& engine, ShaderKind shader) : engine_(&engine), shader_(shader) {
    floats_.emplace(std::string(kCutoff), 0.5f);
}

Ref<Material> Material::Clone() const {
    Ref<Material> copy = engine_->CreateAsset<Material>(*engine_, shader_);
    copy->CopyPropertiesFrom(*this);
    copy->SetName(name() + " (Instance)");
    return copy;
}

// Replaces the maps whole, so a named property that only this material had is gone afterwards. The
// asset name is not copied, which is why Clone sets it. A new property field has to be added here,
// or clones lose it.
void Material::CopyPropertiesFrom(const Material& other) {
    shader_ = other.shader_;
    mode_ = other.mode_;
    twoSided_ = other.twoSided_;
    queue_ = other.queue_;
    color_ = other.color_;
    mainTexture_ = other.mainTexture_;
    offset_ = other.offset_;
    scale_ = other.scale_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    textures_ = other.textures_;
}

// A queue of 0 or more wins, and a negative one returns to the derived value. DepthOnly is tested
// before the blend mode, so it gives 1900 even when the mode is Transparent.
int Material::renderQueue() const {
    if (queue_ >= 0) {
        return queue_;
    }
    if (shader_ == ShaderKind::DepthOnly) {
        return 1900;
    }
    switch (mode_) {
        case BlendMode::Opaque:
            return 2000;
        case BlendMode::Cutout:
            return 2450;
        case BlendMode::Transparent:
            return 3000;
    }
    return 2000;
}

// The two built-in names count as present even when the main texture is null.
bool Material::HasProperty(std::string_view name) const {
    return name == kColor || name == kMainTex || floats_.contains(name) || colors_.contains(name) ||
           textures_.contains(name);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) {
        return color_;
    }
    auto it = colors_.find(name);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
    if (name == kColor) {
        color_ = value;
        return;
    }
    auto it = colors_.find(name);
    if (it == colors_.end()) {
        colors_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTex) {
        return mainTexture_;
    }
    auto it = textures_.find(name);
    return it == textures_.end() ? Ref<Texture>() : it->second;
}

// A null texture under another name still makes an entry, so HasProperty reports it from then on.
void Material::SetTexture(std::string_view name, Ref<Texture> texture) {
    if (name == kMainTex) {
        mainTexture_ = std::move(texture);
        return;
    }
    textures_[std::string(name)] = std::move(texture);
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    if (name == kMainTex) {
        offset_ = offset;
    }
}

void Material::SetTextureScale(std::string_view name, glm::vec2 scale) {
    if (name == kMainTex) {
        scale_ = scale;
    }
}

// Names other than "_MainTex" read as offset 0 and scale 1, which leave uvs unchanged.
glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    return name == kMainTex ? offset_ : glm::vec2(0);
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    return name == kMainTex ? scale_ : glm::vec2(1);
}

}  // namespace kiln
