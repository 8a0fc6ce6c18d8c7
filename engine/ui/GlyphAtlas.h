#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter2D.h"
#include "engine/ui/GlyphFace.h"

namespace kiln::ui {

// A glyph as the atlas keeps it: its coverage inside an atlas page and its offset from the pen.
struct AtlasGlyph {
    CoverageView view;  // empty for a blank glyph (a space)
    int left = 0;
    int top = 0;
};

// Rasterised glyphs by face, code and pixel size, packed in rows into 8-bit pages so that a warm frame
// rasterises nothing. When the page budget is spent the atlas starts over; a returned glyph stays valid
// until the next Get.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

    const AtlasGlyph& Get(const GlyphFace& face, char32_t code, int pixelSize);
    void Clear();

    std::size_t glyphCount() const { return glyphs_.size(); }
    std::size_t pageCount() const { return pages_.size(); }
    // Rasterisations since the start, for tests that check a warm atlas does no work.
    std::uint64_t rasterised() const { return rasterised_; }

private:
    struct Key {
        std::uint64_t face;
        char32_t code;
        int size;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::uint64_t h = key.face * 0x9E3779B97F4A7C15ull;
            h ^= (static_cast<std::uint64_t>(key.code) << 20) ^ static_cast<std::uint64_t>(key.size);
            h *= 0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(h ^ (h >> 31));
        }
    };
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct Page {
        int width;
        int height;
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    // Room for a w x h bitmap: its page and top-left corner; false when every page is full.
    bool Place(int w, int h, Page*& page, int& x, int& y);
    bool PlaceIn(Page& page, int w, int h, int& x, int& y);

    int pageSize_;
    int maxPages_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    GlyphBitmap scratch_;
    std::uint64_t rasterised_ = 0;
};

}  // namespace kiln::ui
