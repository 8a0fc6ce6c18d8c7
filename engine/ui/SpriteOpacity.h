#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Sprite.h"

namespace kiln {
class Texture;
}

namespace kiln::ui {

// Whether sprites are wholly opaque, worked out once per frame for each texture region: the rows of a list
// share one panel sprite, and the answer cannot change while a frame is drawn.
class SpriteOpacity {
public:
    // Regions larger than this are not read through (a photo is rarely wholly opaque and would cost more to
    // check than it saves); formats without alpha are opaque whatever their size.
    static constexpr int kMaxTexels = 4096;

    bool Opaque(const Sprite& sprite);
    void Forget() { memo_.clear(); }

private:
    struct Memo {
        const Texture* texture;
        Rect rect;
        bool opaque;
    };
    std::vector<Memo> memo_;
};

}  // namespace kiln::ui
