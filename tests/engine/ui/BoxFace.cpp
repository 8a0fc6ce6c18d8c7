/*
 * Draws a glyph as a fully covered box scaled from the pixel size: at size 20 the default width
 * gives 8 x 14 pixels.
 */
#include "tests/engine/ui/BoxFace.h"

#include <cmath>

namespace kiln::ui::testing {

bool BoxFace::Rasterise(char32_t code, int pixelSize, GlyphBitmap& out) const {
    // Blanks return before `out` is written, so it keeps its old contents.
    if (code == U' ' || code == U'\t') {
        return false;
    }
    out.width = static_cast<int>(std::lround(boxWidth_ * static_cast<float>(pixelSize)));
    out.height = static_cast<int>(std::lround(0.7f * static_cast<float>(pixelSize)));
    out.left = 0;
    out.top = out.height;
    out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 255);
    // Small sizes can round to nothing: 0.4 at size 1 gives width 0.
    return out.width > 0 && out.height > 0;
}

}  // namespace kiln::ui::testing
