#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace kiln {

class Engine;

// How a surface is shaded. FlatColor draws the material colour exactly, with no lighting, texture,
// vertex colour, blending or conversion, so key-colour detection can match it bit for bit. DepthOnly
// writes depth and no colour: it hides what stands behind it.
enum class ShaderKind { Lit, Unlit, FlatColor, DepthOnly };

// Cutout keeps a pixel while its alpha is at or above the float "_Cutoff"; Transparent blends and draws
// after the opaque queue, back to front.
enum class BlendMode { Opaque, Cutout, Transparent };

// A shader kind with its properties: the colour "_Color", the main texture "_MainTex" with its offset and
// scale, the cut-off "_Cutoff" (0.5 unless set), and any other named floats, colours and textures.
class Material : public Asset {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kCutoff = "_Cutoff";

    explicit Material(Engine& engine, ShaderKind shader = ShaderKind::Lit);

    std::string_view kind() const override { return "Material"; }
    // A new material asset with this one's shader and properties, named "<name> (Instance)".
    Ref<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    BlendMode blendMode() const { return mode_; }
    void SetBlendMode(BlendMode mode) { mode_ = mode; }
    bool twoSided() const { return twoSided_; }
    void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }
    // Draw order between materials: depth-only 1900, opaque 2000, cut-out 2450, transparent 3000, unless
    // set. Lower queues draw first; a depth-only occluder thus hides what is drawn after it.
    int renderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Ref<Texture> mainTexture() const { return mainTexture_; }
    void SetMainTexture(Ref<Texture> texture) { mainTexture_ = std::move(texture); }
    glm::vec2 mainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(glm::vec2 offset) { offset_ = offset; }
    glm::vec2 mainTextureScale() const { return scale_; }
    void SetMainTextureScale(glm::vec2 scale) { scale_ = scale; }

    bool HasProperty(std::string_view name) const;
    // 0 (a colour: clear black; a texture: none) for a property the material does not have.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Ref<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Ref<Texture> texture);
    // Offset and scale of "_MainTex" (other textures keep none).
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    glm::vec2 GetTextureScale(std::string_view name) const;

    float cutoff() const { return GetFloat(kCutoff); }

private:
    Engine* engine_;
    ShaderKind shader_;
    BlendMode mode_ = BlendMode::Opaque;
    bool twoSided_ = false;
    int queue_ = -1;
    Color color_ = Color::White();
    Ref<Texture> mainTexture_;
    glm::vec2 offset_{0, 0};
    glm::vec2 scale_{1, 1};
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace kiln
