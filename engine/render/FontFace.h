#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kiln {

// One rasterised glyph: coverage 0 to 255, `width` bytes a row, rows from the TOP down (as glyph rasterisers
// and 2D painters keep them), placed with its bottom-left corner at (left, bottom) pixels from the pen
// position on the baseline, y up.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
    float advance = 0;
    std::vector<std::uint8_t> coverage;
};

// Line metrics at one size, in pixels: ascent above the baseline, descent below it (negative), the gap
// between lines, and the distance from one baseline to the next.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float lineHeight = 0;
};

// A TrueType font read through stb_truetype. Sizes are the em size in pixels. Glyph rasters are made on
// first use and kept; a character the font lacks draws as its missing-glyph box.
class FontFace {
public:
    // Null with `error` set when the bytes are no font.
    static std::unique_ptr<FontFace> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                               std::string& error);
    static std::unique_ptr<FontFace> FromFile(const std::string& path, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    FontMetrics Metrics(float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);

private:
    struct Impl;
    FontFace(std::unique_ptr<Impl> impl, std::string name);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace kiln
