/*
 * Decides whether a sprite's texture region is wholly opaque and keeps each answer by texture and
 * rectangle until Forget. Opaque searches the memo first, and only on a miss does Read look at the
 * texture. The memo compares texture addresses, so it has to be cleared before texels change or a
 * texture goes away.
 */
#include "engine/ui/SpriteOpacity.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace kiln::ui {

namespace {

bool Read(const Texture& texture, const Rect& r) {
    if (const auto* t2d = dynamic_cast<const Texture2D*>(&texture)) {
        if (t2d->format() == TextureFormat::RGB24 || t2d->format() == TextureFormat::RGB565) {
            return true;
        }
    }
    const kiln::PixelBuffer& texels = texture.texels();
    // Partly covered edge texels count: x from 2.5 to 5.2 reads columns 2 to 5. An end is clamped
    // to no less than its start, so sizes cannot be negative.
    const int x0 = std::clamp(static_cast<int>(r.x), 0, texels.width());
    const int y0 = std::clamp(static_cast<int>(r.y), 0, texels.height());
    const int x1 = std::clamp(static_cast<int>(std::ceil(r.xMax())), x0, texels.width());
    const int y1 = std::clamp(static_cast<int>(std::ceil(r.yMax())), y0, texels.height());
    // False is the cautious answer: a region too large to read is treated as see-through.
    if ((x1 - x0) * (y1 - y0) > SpriteOpacity::kMaxTexels || x1 == x0 || y1 == y0) {
        return false;
    }
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = texels.row(y);
        for (int x = x0; x < x1; ++x) {
            if ((row[x] >> 24) != 255) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool SpriteOpacity::Opaque(const Sprite& sprite) {
    const Texture* texture = sprite.texture().get();
    if (texture == nullptr) {
        return false;
    }
    const Rect rect = sprite.rect();
    for (const Memo& memo : memo_) {
        if (memo.texture == texture && memo.rect == rect) {
            return memo.opaque;
        }
    }
    const bool opaque = Read(*texture, rect);
    memo_.push_back({texture, rect, opaque});
    return opaque;
}

}  // namespace kiln::ui
