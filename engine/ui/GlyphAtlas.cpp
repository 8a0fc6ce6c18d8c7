/*
 * Caches glyph bitmaps by face, code and pixel size, and rasterises one only on a miss. The bitmap
 * goes through a scratch buffer into a page that is filled in horizontal shelves, and the cached
 * entry points straight into that page's pixels. Entries therefore live only as long as the pages,
 * and both are dropped together when no page has room.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace kiln::ui {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : pageSize_(std::max(64, pageSize)), maxPages_(std::max(1, maxPages)) {}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
}

bool GlyphAtlas::PlaceIn(Page& page, int w, int h, int& x, int& y) {
    // A shelf 20 high takes glyphs 10 to 20 high; a glyph 9 high goes on to another shelf or opens
    // its own.
    for (Shelf& shelf : page.shelves) {
        // A shelf much taller than the glyph would waste its height; small sizes get shelves of their own.
        if (h <= shelf.height && h * 2 >= shelf.height && shelf.x + w <= page.width) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w + kPadding;
            return true;
        }
    }
    if (page.nextY + h > page.height || w > page.width) {
        return false;
    }
    // The shelf is as high as its first glyph, which sits at x 0, so the next free x is that
    // glyph's width plus the padding.
    page.shelves.push_back({page.nextY, h, w + kPadding});
    x = 0;
    y = page.nextY;
    page.nextY += h + kPadding;
    return true;
}

bool GlyphAtlas::Place(int w, int h, Page*& page, int& x, int& y) {
    for (const auto& candidate : pages_) {
        if (PlaceIn(*candidate, w, h, x, y)) {
            page = candidate.get();
            return true;
        }
    }
    if (static_cast<int>(pages_.size()) >= maxPages_) {
        return false;
    }
    // A glyph larger than a page gets a page of its own size.
    const int width = std::max(pageSize_, w);
    const int height = std::max(pageSize_, h);
    auto fresh = std::make_unique<Page>(
        Page{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0), {}, 0});
    page = fresh.get();
    pages_.push_back(std::move(fresh));
    return PlaceIn(*page, w, h, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(const GlyphFace& face, char32_t code, int pixelSize) {
    const Key key{face.id(), code, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    // Counts blank glyphs and failed attempts too, each once per cached key, since their empty
    // entry is stored below.
    ++rasterised_;
    AtlasGlyph glyph;
    scratch_ = GlyphBitmap{};
    if (pixelSize > 0 && face.Rasterise(code, pixelSize, scratch_) && scratch_.width > 0 &&
        scratch_.height > 0 &&
        scratch_.coverage.size() >= static_cast<std::size_t>(scratch_.width) * scratch_.height) {
        Page* page = nullptr;
        int x = 0;
        int y = 0;
        if (!Place(scratch_.width, scratch_.height, page, x, y)) {
            // Clearing also drops the cached entries, whose views point into the freed pages. The
            // second attempt succeeds because the page list is empty, the budget is at least one
            // page, and a new page is made at least as large as the glyph.
            Clear();
            Place(scratch_.width, scratch_.height, page, x, y);
        }
        for (int row = 0; row < scratch_.height; ++row) {
            // Rows are copied singly because the bitmap is tightly packed while the page's rows
            // are page->width bytes apart.
            std::memcpy(page->pixels.data() + static_cast<std::size_t>(y + row) * page->width + x,
                        scratch_.coverage.data() + static_cast<std::size_t>(row) * scratch_.width,
                        static_cast<std::size_t>(scratch_.width));
        }
        glyph.view = {page->pixels.data() + static_cast<std::size_t>(y) * page->width + x, scratch_.width,
                      scratch_.height, page->width};
        glyph.left = scratch_.left;
        glyph.top = scratch_.top;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace kiln::ui
