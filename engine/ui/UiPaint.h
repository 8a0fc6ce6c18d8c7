#pragma once

namespace kiln {
class Painter2D;
}

namespace kiln::ui {

class Font;
class GlyphAtlas;

// What a graphic draws with: the painter over the target, the glyph atlas and the font texts fall back to.
struct UiPaint {
    Painter2D& painter;
    GlyphAtlas& atlas;
    const Font* defaultFont = nullptr;
};

}  // namespace kiln::ui
