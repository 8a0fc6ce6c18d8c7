#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/GlyphFace.h"

namespace kiln {
class FontFace;
}

namespace kiln::ui {

// A TrueType font of the rendering module as text layout sees it. Advances and kerning are read once per
// code (or pair) and kept: a best-fit search measures the same text at many sizes. The font must outlive
// the face.
class RasterFace : public GlyphFace {
public:
    explicit RasterFace(kiln::FontFace& font);

    FaceLines lines() const override { return lines_; }
    float Advance(char32_t code) const override;
    float Kerning(char32_t left, char32_t right) const override;
    bool Rasterise(char32_t code, int pixelSize, GlyphBitmap& out) const override;

private:
    kiln::FontFace& font_;
    FaceLines lines_;
    mutable std::array<float, 256> latin_{};
    mutable std::array<bool, 256> latinKnown_{};
    mutable std::unordered_map<char32_t, float> advances_;
    mutable std::unordered_map<std::uint64_t, float> kerning_;
};

}  // namespace kiln::ui
