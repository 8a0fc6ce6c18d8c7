#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace kiln {

// A rectangle of a texture (in texels from its bottom-left corner) with a pivot (0 to 1 across the
// rectangle), the texels that make one world unit, and a nine-slice border in texels (left, bottom, right,
// top) that stays unscaled when the UI stretches the sprite.
class Sprite : public Asset {
public:
    Sprite(Ref<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           glm::vec4 border = {0, 0, 0, 0});

    std::string_view kind() const override { return "Sprite"; }

    Ref<Texture> texture() const { return texture_; }
    Rect rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec4 border() const { return border_; }
    // The rectangle in 0-to-1 texture coordinates; the unit square without a texture.
    Rect uvRect() const;
    // World size: the rectangle over pixels per unit.
    glm::vec2 size() const;

private:
    Ref<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
};

}  // namespace kiln
