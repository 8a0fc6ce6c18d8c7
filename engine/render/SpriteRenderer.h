#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace kiln {

// Draws a sprite as a quad in its object's x-y plane, facing -z (towards a camera looking along +z),
// tinted by the colour, with the sprite's texture in place of the material's. Without a material it draws
// unlit, blended and two-sided.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Ref<Sprite> sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color color);
    // Mirrors the picture left to right about the pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);
    Ref<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<Material> material) { material_ = std::move(material); }

    void Submit(DrawContext& context) override;

private:
    void Rebuild();

    Ref<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    Ref<Material> material_;
    std::unique_ptr<Mesh> quad_;
    const Sprite* built_ = nullptr;
    bool dirty_ = true;
};

}  // namespace kiln
