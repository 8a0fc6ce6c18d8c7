/*
 * Turns a string into a textured quad mesh and draws it. Setters store a value and raise dirty_;
 * Submit runs Layout when the flag is up, so several changes between draws cost one rebuild.
 * Layout works in pixels: it places glyphs along each line, packs the distinct ones into an atlas
 * texture, then builds one quad per visible glyph, scaled to local units. Mesh, atlas and size_
 * come from the same pass and must stay in step.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace kiln {
namespace {

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow: 110 means one, 1110 two,
        // 11110 three. A stray continuation byte (10) matches none and gives -1.
        int extra = lead < 0x80         ? 0
                    : (lead >> 5) == 6  ? 1
                    : (lead >> 4) == 14 ? 2
                    : (lead >> 3) == 30 ? 3
                                        : -1;
        // i + extra is the index of the last byte needed, so it must lie below size() before the
        // loop below reads that far.
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        // A bad sequence skips just its lead byte, so the text after it survives: C3 41 reads as
        // U+FFFD and then "A".
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// One glyph at its pen position in pixels. The pointer is also the atlas key, so repeated
// characters that yield the same Glyph share a slot; Layout relies on it staying valid while
// further glyphs are fetched.
struct Placed {
    const Glyph* glyph;
    float x;
    float baseline;
};

}  // namespace

TextMesh::TextMesh() = default;
TextMesh::~TextMesh() = default;

void TextMesh::SetText(std::string text) {
    // Setting the same text again, as a per-frame update may do, does not trigger a rebuild.
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}
void TextMesh::SetFontStyle(FontStyle style) {
    style_ = style;
    dirty_ = true;
}
void TextMesh::SetFontSize(int size) {
    // Zero is allowed and makes Layout use 13 pixels.
    fontSize_ = std::clamp(size, 0, 512);
    dirty_ = true;
}
void TextMesh::SetCharacterSize(float size) {
    characterSize_ = size;
    dirty_ = true;
}
void TextMesh::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    dirty_ = true;
}
void TextMesh::SetAnchor(TextAnchor anchor) {
    anchor_ = anchor;
    dirty_ = true;
}
void TextMesh::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}
void TextMesh::SetColor(Color color) {
    // The colour is written into the vertices, so even a tint change needs a new Layout.
    color_ = color;
    dirty_ = true;
}

// Rebuilds mesh, atlas and size_ from the current settings. The flag drops first and the mesh is
// cleared before the early return, so without a font or text the result is an empty mesh of size
// zero, kept until dirty_ is raised again.
void TextMesh::Layout() {
    dirty_ = false;
    if (!mesh_) {
        mesh_ = std::make_unique<Mesh>(engine());
    }
    mesh_->Clear();
    size_ = {0, 0};
    Renderer* renderer = engine().FindService<Renderer>();
    FontFace* font = renderer != nullptr ? renderer->fonts().Get(style_) : nullptr;
    if (font == nullptr || text_.empty()) {
        return;
    }
    const int pixels = fontSize_ > 0 ? fontSize_ : 13;
    const auto size = static_cast<float>(pixels);
    const FontMetrics metrics = font->Metrics(size);
    const float lineStep = metrics.lineHeight * lineSpacing_;

    // Lines with their pen positions, in pixels: the first baseline at -ascent, the block's top at 0.
    std::vector<std::vector<Placed>> lines(1);
    // Runs parallel to lines: each newline closes the current width and adds an entry to both, so
    // widths[l] belongs to lines[l].
    std::vector<float> widths(1, 0.0f);
    const std::u32string codes = DecodeUtf8(text_);
    char32_t previous = 0;
    float pen = 0;
    for (char32_t code : codes) {
        if (code == U'\n') {
            widths.back() = pen;
            lines.emplace_back();
            widths.push_back(0);
            pen = 0;
            // Zero means no left neighbour, so no kerning is applied across a line break.
            previous = 0;
            continue;
        }
        if (previous != 0) {
            pen += font->Kerning(previous, code, size);
        }
        const Glyph& glyph = font->GetGlyph(code, pixels);
        lines.back().push_back({&glyph, pen, 0});
        // The pen moves for glyphs without pixels too, which is what makes a space take up room.
        pen += glyph.advance;
        previous = code;
    }
    // The last line has no newline to store its width.
    widths.back() = pen;
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    // Line steps count between baselines, so there is one fewer than lines: ascent 10, descent -3,
    // step 15 and three lines give 13 + 30 = 43.
    const float blockHeight =
        metrics.ascent - metrics.descent + lineStep * static_cast<float>(lines.size() - 1);

    // Pack the distinct glyphs into one atlas, shelf by shelf.
    std::map<const Glyph*, glm::ivec2> slots;
    int atlasWidth = 64;
    for (const auto& line : lines) {
        for (const Placed& p : line) {
            atlasWidth = std::max(atlasWidth, p.glyph->width + 2);
        }
    }
    // Starting at 1 and adding 1 after each glyph leaves an empty texel around it, so filtering at
    // a quad's edge does not pick up a neighbour.
    int shelfX = 1;
    int shelfY = 1;
    int shelfHeight = 0;
    const int maxAtlas = 4096;
    // The width is 256 unless a glyph is wider than 254: one of 300 texels makes it 302.
    atlasWidth = std::min(std::max(atlasWidth, 256), maxAtlas);
    for (const auto& line : lines) {
        for (const Placed& p : line) {
            // Glyphs without width, such as spaces, get no slot; the quad loop below skips them
            // for that reason.
            if (slots.contains(p.glyph) || p.glyph->width == 0) {
                continue;
            }
            // Opens a new shelf when the glyph and its gap do not fit. At width 256, x 250 and a
            // glyph 10 wide, 261 is too far; with a tallest glyph of 12 on the first shelf, the
            // next begins at y 1 + 12 + 1 = 14.
            if (shelfX + p.glyph->width + 1 > atlasWidth) {
                shelfX = 1;
                shelfY += shelfHeight + 1;
                shelfHeight = 0;
            }
            slots[p.glyph] = {shelfX, shelfY};
            shelfX += p.glyph->width + 1;
            shelfHeight = std::max(shelfHeight, p.glyph->height);
        }
    }
    int atlasHeight = 1;
    // Doubles until the last shelf and its border fit: a shelf at 14 that is 12 high needs 27,
    // giving 32.
    while (atlasHeight < shelfY + shelfHeight + 1) {
        atlasHeight *= 2;
    }
    atlasHeight = std::min(atlasHeight, maxAtlas);
    // A texture of the right size is reused; its texels are all replaced below, so nothing of the
    // former text remains.
    if (!atlas_ || atlas_->width() != atlasWidth || atlas_->height() != atlasHeight) {
        atlas_ = std::make_unique<Texture2D>(engine(), atlasWidth, atlasHeight, TextureFormat::Alpha8);
        atlas_->SetWrapMode(TextureWrapMode::Clamp);
    }
    std::vector<std::uint8_t> coverage(
        static_cast<std::size_t>(atlasWidth) * static_cast<std::size_t>(atlasHeight), 0);
    for (const auto& [glyph, at] : slots) {
        for (int row = 0; row < glyph->height; ++row) {
            // Glyph rows run from the top; the atlas keeps rows bottom first.
            const int y = at.y + glyph->height - 1 - row;
            if (y >= atlasHeight) {
                continue;
            }
            // Coverage is one byte per texel. For a glyph 3 high at y 1, row 0 lands at y 3 and
            // row 2 at y 1.
            std::copy_n(glyph->coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph->width,
                        glyph->width, coverage.begin() + static_cast<std::ptrdiff_t>(y) * atlasWidth + at.x);
        }
    }
    atlas_->LoadRawTextureData(coverage);
    atlas_->Apply();

    // Where the block's top-left corner lies relative to the origin, by the anchor.
    const int column = static_cast<int>(anchor_) % 3;
    // Depends on the order of TextAnchor, three columns to a row. MiddleRight is 5, so column 2
    // and row 1: the block ends at x 0 and is centred on y 0.
    const int row = static_cast<int>(anchor_) / 3;
    const float left = -blockWidth * 0.5f * static_cast<float>(column);
    const float top = blockHeight * 0.5f * static_cast<float>(row);
    // At character size 1, a hundred layout pixels make one local unit.
    const float scale = 0.01f * characterSize_;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Alignment shifts a line inside the block, apart from the anchor: a 60-pixel line in a
        // 100-pixel block moves 20 when centred and 40 when right-aligned.
        const float slack = blockWidth - widths[l];
        const float offset = alignment_ == TextAlignment::Left     ? 0
                             : alignment_ == TextAlignment::Center ? slack * 0.5f
                                                                   : slack;
        const float baseline = top - metrics.ascent - lineStep * static_cast<float>(l);
        for (const Placed& p : lines[l]) {
            auto slot = slots.find(p.glyph);
            if (slot == slots.end()) {
                continue;
            }
            const float x0 = left + offset + p.x + static_cast<float>(p.glyph->left);
            const float y0 = baseline + static_cast<float>(p.glyph->bottom);
            const float x1 = x0 + static_cast<float>(p.glyph->width);
            const float y1 = y0 + static_cast<float>(p.glyph->height);
            const float u0 = static_cast<float>(slot->second.x) / static_cast<float>(atlasWidth);
            const float v0 = static_cast<float>(slot->second.y) / static_cast<float>(atlasHeight);
            const float u1 = u0 + static_cast<float>(p.glyph->width) / static_cast<float>(atlasWidth);
            const float v1 = v0 + static_cast<float>(p.glyph->height) / static_cast<float>(atlasHeight);
            // Taken before the four corners are added, so the quad's indices start at its own
            // first vertex.
            const auto at = static_cast<std::uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {{x0 * scale, y0 * scale, 0},
                                             {x1 * scale, y0 * scale, 0},
                                             {x1 * scale, y1 * scale, 0},
                                             {x0 * scale, y1 * scale, 0}});
            uvs.insert(uvs.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
            // Clockwise from -z.
            triangles.insert(triangles.end(), {at, at + 2, at + 1, at, at + 3, at + 2});
        }
    }
    // Read before the move below empties the vector; colours must match the vertices in number.
    const std::size_t count = vertices.size();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(std::move(uvs));
    mesh_->SetColors(std::vector<Color>(count, color_));
    mesh_->SetTriangles(std::move(triangles));
    size_ = glm::vec2(blockWidth, blockHeight) * scale;
}

void TextMesh::Submit(DrawContext& context) {
    if (dirty_) {
        Layout();
    }
    // Text made up of spaces alone also ends here, having no vertices.
    if (!mesh_ || mesh_->vertexCount() == 0 || !atlas_) {
        return;
    }
    const Material* material = material_.get();
    // The renderer's sprite material is the default; the atlas is passed separately, so one
    // material can serve many texts.
    if (material == nullptr) {
        material = &context.renderer().defaultSpriteMaterial();
    }
    context.DrawTextured(*mesh_, *material, atlas_.get(), transform().localToWorldMatrix());
}

}  // namespace kiln
