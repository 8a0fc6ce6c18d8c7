/*
 * Builds a four-vertex quad from a sprite and hands it to the draw context. Setters that affect
 * the quad only mark it dirty; Submit rebuilds it when the flag is set or the sprite pointer
 * differs from the one last built, then draws it. Material and transform are read at draw time, so
 * changing them needs no rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace kiln {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
    dirty_ = true;
}

void SpriteRenderer::SetColor(Color color) {
    // An equal colour leaves the flag alone, so setting the same tint every frame costs no
    // rebuild.
    if (!(color == color_)) {
        color_ = color;
        dirty_ = true;
    }
}

void SpriteRenderer::SetFlipX(bool flip) {
    flipX_ = flip;
    dirty_ = true;
}

void SpriteRenderer::SetFlipY(bool flip) {
    flipY_ = flip;
    dirty_ = true;
}

void SpriteRenderer::Rebuild() {
    const Sprite* sprite = sprite_.get();
    if (!quad_) {
        quad_ = std::make_unique<Mesh>(engine());
    }
    // Recorded before the null return, so a missing sprite is not rebuilt on each Submit. The
    // pointer is only compared, not followed.
    built_ = sprite;
    dirty_ = false;
    if (sprite == nullptr) {
        quad_->Clear();
        return;
    }
    const glm::vec2 size = sprite->size();
    // Puts the pivot at the origin: a 2 by 1 sprite with pivot (0.5, 0) runs from (-1, 0) to (1,
    // 1).
    const glm::vec2 low = -sprite->pivot() * size;
    const glm::vec2 high = low + size;
    const Rect uv = sprite->uvRect();
    // Flipping negates positions while the texture coordinates stay with their vertices, which
    // mirrors the picture about the pivot.
    const float sx = flipX_ ? -1.0f : 1.0f;
    const float sy = flipY_ ? -1.0f : 1.0f;
    quad_->Clear();
    quad_->SetVertices({{low.x * sx, low.y * sy, 0},
                        {high.x * sx, low.y * sy, 0},
                        {high.x * sx, high.y * sy, 0},
                        {low.x * sx, high.y * sy, 0}});
    quad_->SetUVs({{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}});
    quad_->SetColors(std::vector<Color>(4, color_));
    quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    // Clockwise as seen from -z; one flip mirrors the quad, so the order turns round with it.
    const bool mirrored = flipX_ != flipY_;
    quad_->SetTriangles(mirrored ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                 : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
}

void SpriteRenderer::Submit(DrawContext& context) {
    if (dirty_ || built_ != sprite_.get()) {
        Rebuild();
    }
    const Sprite* sprite = sprite_.get();
    if (sprite == nullptr) {
        return;
    }
    const Material* material = material_.get();
    if (material == nullptr) {
        material = &context.renderer().defaultSpriteMaterial();
    }
    context.DrawTextured(*quad_, *material, sprite->texture().get(), transform().localToWorldMatrix());
}

}  // namespace kiln
