/*
 * Adapts a font face for text layout: line metrics, advances and kerning are read at size 1, with
 * advances and kerning remembered on first request, while bitmaps are fetched at the requested
 * pixel size.
 */
#include "engine/ui/RasterFace.h"

#include "engine/render/FontFace.h"

namespace kiln::ui {

RasterFace::RasterFace(kiln::FontFace& font) : font_(font) {
    const FontMetrics m = font.Metrics(1);
    lines_ = {m.ascent, m.descent, m.lineGap};
}

float RasterFace::Advance(char32_t code) const {
    if (code < latin_.size()) {
        if (!latinKnown_[code]) {
            latin_[code] = font_.Advance(code, 1);
            latinKnown_[code] = true;
        }
        return latin_[code];
    }
    auto [it, fresh] = advances_.try_emplace(code, 0.0f);
    if (fresh) {
        it->second = font_.Advance(code, 1);
    }
    return it->second;
}

float RasterFace::Kerning(char32_t left, char32_t right) const {
    // Widening before the shift keeps the left code: 'A' then 'V' puts 65 in the high half and 86
    // in the low, distinct from 'V' then 'A'.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto [it, fresh] = kerning_.try_emplace(key, 0.0f);
    if (fresh) {
        it->second = font_.Kerning(left, right, 1);
    }
    return it->second;
}

bool RasterFace::Rasterise(char32_t code, int pixelSize, GlyphBitmap& out) const {
    const Glyph& glyph = font_.GetGlyph(code, pixelSize);
    // A glyph with no pixels leaves `out` untouched.
    if (glyph.width <= 0 || glyph.height <= 0 || glyph.coverage.empty()) {
        return false;
    }
    out.coverage = glyph.coverage;
    out.width = glyph.width;
    out.height = glyph.height;
    out.left = glyph.left;
    // A bottom of -3 and a height of 12 give a top of 9.
    out.top = glyph.bottom + glyph.height;
    return true;
}

}  // namespace kiln::ui
