#pragma once

#include "engine/ui/GlyphFace.h"

namespace kiln::ui::testing {

// A face whose numbers a test works out by hand: every advance is half the size, the line is the size
// (ascent 0.8, descent 0.2), and each glyph but a space is a solid box `boxWidth` of the size wide from
// the pen and 0.7 of it tall from the baseline.
class BoxFace : public GlyphFace {
public:
    explicit BoxFace(float boxWidth = 0.4f) : boxWidth_(boxWidth) {}

    FaceLines lines() const override { return {0.8f, -0.2f, 0}; }
    float Advance(char32_t /*code*/) const override { return 0.5f; }
    bool Rasterise(char32_t code, int pixelSize, GlyphBitmap& out) const override;

private:
    float boxWidth_;
};

}  // namespace kiln::ui::testing
