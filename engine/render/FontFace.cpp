/*
 * Parses TrueType data with stb_truetype and turns it into pixel metrics, advances, kerning and
 * cached glyph bitmaps. FromFile reads the whole file and hands it to FromBytes, which does the
 * validation, so a FontFace exists only after stb has accepted its data. The measuring methods
 * take font units from stb and multiply them by one em-based scale, while GetGlyph also rasterises
 * and stores its result per character and size.
 */
#include "engine/render/FontFace.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kiln {

struct FontFace::Impl {
    // stb keeps a pointer into this buffer inside info instead of a copy, so the bytes must stay
    // unchanged for as long as info is used.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};

    // Pixels per font unit: at 32 pixels, a font with 2048 units to the em gives 32 / 2048 = 1/64.
    float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // Fewer than 12 bytes, the size of a TrueType offset table, counts as no font without asking
    // stb.
    const int offset = impl->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) {
        error = "'" + name + "' is not a TrueType font";
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl), std::move(name)));
}

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font file " + path;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path, error);
}

FontMetrics FontFace::Metrics(float pixelSize) const {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = impl_->Scale(pixelSize);
    FontMetrics m;
    m.ascent = static_cast<float>(ascent) * scale;
    m.descent = static_cast<float>(descent) * scale;
    m.lineGap = static_cast<float>(gap) * scale;
    // The descent is negative, so subtracting it adds its depth: 15 - (-4) + 2 gives 21.
    m.lineHeight = m.ascent - m.descent + m.lineGap;
    return m;
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float FontFace::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * impl_->Scale(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) const {
    const int kern =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(kern) * impl_->Scale(pixelSize);
}

const Glyph& FontFace::GetGlyph(char32_t codepoint, int pixelSize) {
    // The clamp also keeps the size within the low 16 bits of the key, so two pairs of character
    // and size cannot share one.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        return found->second;
    }
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    const float scale = impl_->Scale(static_cast<float>(pixelSize));
    Glyph glyph;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.left = x0;
    // stb's box has y pointing down from the baseline. A tail reaching 3 pixels below has y1 = 3,
    // which becomes a bottom of -3.
    glyph.bottom = -y1;
    if (glyph.width > 0 && glyph.height > 0 && stbtt_IsGlyphEmpty(&impl_->info, index) == 0) {
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        stbtt_MakeGlyphBitmap(&impl_->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width,
                              scale, scale, index);
    } else {
        // A glyph without ink, such as a space, is cached with no coverage but keeps its advance.
        glyph.width = 0;
        glyph.height = 0;
    }
    // References to unordered_map elements survive rehashing, so glyphs returned earlier stay
    // valid as the cache grows.
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

}  // namespace kiln
