#pragma once

#include <cstdint>
#include <vector>

namespace kiln::ui {

// Vertical metrics of a face for a font size of 1 (they grow in proportion with the size). Descent is
// negative: below the baseline.
struct FaceLines {
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0;

    float lineHeight() const { return ascent - descent + lineGap; }
};

// One glyph drawn at a whole pixel size: 8-bit coverage, rows from the top down. Column 0 sits `left`
// pixels right of the pen and row 0's top edge `top` pixels above the baseline.
struct GlyphBitmap {
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// One typeface as text layout sees it: advances and kerning that scale linearly with the font size, so a
// line is measured once per size with plain multiplication, and glyph pictures rasterised on demand at a
// whole pixel size. The rendering module's rasteriser sits behind it for real fonts; tests use faces whose
// numbers they can work out by hand.
class GlyphFace {
public:
    GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;
    virtual ~GlyphFace() = default;

    // Distinguishes faces in caches for the whole run, even after one is freed and another takes its
    // address.
    std::uint64_t id() const { return id_; }

    virtual FaceLines lines() const = 0;
    // Pen advance for a font size of 1.
    virtual float Advance(char32_t code) const = 0;
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/) const { return 0; }
    // False when the face has nothing to draw (a space, or a code it lacks); `out` is then empty.
    virtual bool Rasterise(char32_t code, int pixelSize, GlyphBitmap& out) const = 0;

private:
    std::uint64_t id_;
};

}  // namespace kiln::ui
