/*
 * Describes a rectangle of a texture and converts it to texture coordinates and world size for
 * whoever draws it. A pixelsPerUnit that is zero, negative or NaN becomes 100, so size() has a
 * positive divisor: 200 texels then span 2 units.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace kiln {

Sprite::Sprite(Ref<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      border_(border) {}

Rect Sprite::uvRect() const {
    const Texture* t = texture_.get();
    if (t == nullptr) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(t->width());
    const float h = static_cast<float>(t->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

glm::vec2 Sprite::size() const {
    return glm::vec2(rect_.width, rect_.height) / pixelsPerUnit_;
}

}  // namespace kiln
