/*
 * Lays out and paints a styled string, redoing the work only when something it depends on has
 * changed. Setters that affect the layout raise a version; EnsureLayout compares that version, the
 * box size and the resolved font with those of the last layout, then parses, picks a size and
 * builds. The layout queries, the layout pass and Paint all go through it. Paint then matches the
 * placed characters with the parsed styles to draw glyphs and underlines.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiPaint.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace kiln::ui {

void Text::SetText(std::string_view text) {
    // Setting the same string again keeps the current layout, so callers may do it every frame at
    // little cost.
    if (text == text_) {
        return;
    }
    text_ = text;
    Touch();
}

void Text::SetFont(Ref<Font> font) {
    font_ = std::move(font);
    Touch();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(0, size);
    Touch();
}

void Text::SetBold(bool bold) {
    bold_ = bold;
    Touch();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Touch();
}

void Text::SetSupportRichText(bool on) {
    richText_ = on;
    Touch();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontal_ = mode;
    Touch();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    vertical_ = mode;
    Touch();
}

void Text::SetLineSpacing(float spacing) {
    // Zero, negative, infinite and NaN spacings all become 1, which keeps the line height usable
    // as a divisor in the layout.
    lineSpacing_ = std::isfinite(spacing) && spacing > 0 ? spacing : 1.0f;
    Touch();
}

void Text::SetResizeTextForBestFit(bool on) {
    bestFit_ = on;
    Touch();
}

void Text::SetResizeTextMinSize(int size) {
    minSize_ = std::max(0, size);
    Touch();
}

void Text::SetResizeTextMaxSize(int size) {
    maxSize_ = std::max(0, size);
    Touch();
}

const Font* Text::ResolveFont(const Font* fallback) const {
    const Font* own = font_.get();
    return own != nullptr ? own : fallback;
}

const Font* Text::FallbackFont() const {
    // The engine is only asked for once the component is attached; before that a text without its
    // own font has none.
    if (!attached()) {
        return nullptr;
    }
    UiSystem* ui = engine().FindService<UiSystem>();
    return ui != nullptr ? ui->defaultFont() : nullptr;
}

const StyledText& Text::styled() {
    // Every setter that calls Touch causes a new parse here, even one such as the alignment that
    // leaves the styles as they were.
    if (styledVersion_ != version_) {
        RichText::Parse(text_, richText_, styled_);
        styledVersion_ = version_;
    }
    return styled_;
}

void Text::EnsureLayout(glm::vec2 size, const Font* fallback) {
    const Font* font = ResolveFont(fallback);
    // The font is compared after the fallback is resolved, so a new default font also causes a new
    // layout.
    if (layoutVersion_ == version_ && layoutSize_ == size && layoutFont_ == font) {
        return;
    }
    const StyledText& text = styled();
    TextSettings settings;
    settings.font = font;
    settings.fontSize = static_cast<float>(fontSize_);
    settings.bold = bold_;
    settings.lineSpacing = lineSpacing_;
    settings.alignment = alignment_;
    settings.wrap = horizontal_ == HorizontalWrapMode::Wrap;
    settings.truncate = vertical_ == VerticalWrapMode::Truncate;
    sizeUsed_ = fontSize_;
    if (bestFit_ && font != nullptr) {
        // BestFit only measures. Build must still follow, with the chosen size in the settings, to
        // place the characters.
        sizeUsed_ = layout_.BestFit(text, settings, size, minSize_, maxSize_);
        settings.fontSize = static_cast<float>(sizeUsed_);
    }
    layout_.Build(text, settings, size);
    layoutVersion_ = version_;
    layoutSize_ = size;
    layoutFont_ = font;
}

int Text::fontSizeUsed() {
    const RectTransform* rect = rectTransform();
    // Without a rectangle the text is laid out in a box of zero size.
    EnsureLayout(rect != nullptr ? rect->rect().size() : glm::vec2(0), FallbackFont());
    return sizeUsed_;
}

const TextLayout& Text::layout() {
    const RectTransform* rect = rectTransform();
    EnsureLayout(rect != nullptr ? rect->rect().size() : glm::vec2(0), FallbackFont());
    return layout_;
}

void Text::LayoutPass(const Rect& rect, const Font* defaultFont) {
    EnsureLayout(rect.size(), defaultFont);
}

void Text::Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) {
    // Comes before any use of layout_ or styled_: placed characters index into styled_.chars, so
    // both must belong to the same version.
    EnsureLayout(node.rect.size(), paint.defaultFont);
    const Font* font = layoutFont_;
    const Color base = DrawColor(node);
    if (font == nullptr || base.a <= 0 || layout_.chars().empty()) {
        return;
    }
    // Glyphs are rasterised at the size they cover on the target, so scaled canvases stay sharp.
    const float pixelScale = std::hypot(toPixels.axisY.x, toPixels.axisY.y);
    // A size of 14 on a canvas scaled by 2 gives glyphs of 28 pixels. Sizes that round to zero
    // draw nothing, and the scale is a divisor further down.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(sizeUsed_) * pixelScale));
    if (pixelSize <= 0 || !(pixelScale > 0)) {
        return;
    }
    const bool straight = toPixels.AxisAligned();
    const glm::vec2 corner = node.rect.min();
    const Color fade = tint();
    // A colour tag replaces the text's own red, green and blue but still fades with it: a text
    // alpha of 0.5, a tint alpha of 1 and a node alpha of 0.5 leave an opaque tag at 0.25.
    const float alpha = color().a * fade.a * node.alpha;
    auto colorOf = [&](const StyledChar& c) {
        if (c.style < styled_.styles.size() && styled_.styles[c.style].colored) {
            Color tagged = styled_.styles[c.style].color;
            tagged = {tagged.r * fade.r, tagged.g * fade.g, tagged.b * fade.b, tagged.a * alpha};
            return tagged;
        }
        return base;
    };
    for (const PlacedChar& placed : layout_.chars()) {
        const StyledChar& c = styled_.chars[placed.index];
        const bool bold = bold_ || (c.style < styled_.styles.size() && styled_.styles[c.style].bold);
        const AtlasGlyph& glyph = paint.atlas.Get(font->face(bold), c.code, pixelSize);
        // Pen positions come from the layout, so skipping a glyph without pixels does not move
        // those after it.
        if (glyph.view.pixels == nullptr) {
            continue;
        }
        const Color color = colorOf(c);
        const glm::vec2 penLocal = corner + glm::vec2(placed.x, placed.baseline);
        if (straight) {
            const glm::vec2 pen = toPixels.Apply(penLocal);
            const int x = static_cast<int>(std::lround(pen.x)) + glyph.left;
            // Here y grows upwards and the row named is the topmost one: with the pen at 10 and a
            // top of 8, that is row 17.
            const int top = static_cast<int>(std::lround(pen.y)) + glyph.top - 1;
            paint.painter.BlitCoverage(glyph.view, x, top, color);
            continue;
        }
        // One bitmap pixel in the text's own units, 0.5 at a scale of 2. The box is built in local
        // space and the painter applies the rotation or skew.
        const float unit = 1.0f / pixelScale;
        const Rect box{penLocal.x + static_cast<float>(glyph.left) * unit,
                       penLocal.y + static_cast<float>(glyph.top - glyph.view.height) * unit,
                       static_cast<float>(glyph.view.width) * unit,
                       static_cast<float>(glyph.view.height) * unit};
        paint.painter.DrawCoverage(toPixels, box, glyph.view, color);
    }
    if (!underline_) {
        return;
    }
    // One bar per stretch of a line in one colour, a little below the baseline.
    const float size = static_cast<float>(sizeUsed_);
    // Never thinner than one target pixel: size 14 at a scale of 0.5 gives 2 units rather than 1.
    const float thickness = std::max(size / 14.0f, 1.0f / pixelScale);
    const float drop = size * 0.1f;
    for (const TextLine& line : layout_.lines()) {
        std::uint32_t i = line.firstChar;
        const std::uint32_t end = line.firstChar + line.charCount;
        while (i < end) {
            const Color color = colorOf(styled_.chars[layout_.chars()[i].index]);
            std::uint32_t j = i + 1;
            // Compares final colours, not style indices, so a change to bold alone does not split
            // the bar.
            while (j < end && colorOf(styled_.chars[layout_.chars()[j].index]) == color) {
                ++j;
            }
            const float x0 = layout_.chars()[i].x;
            // The last stretch ends at the line's width, which leaves out trailing spaces. A
            // stretch made only of such spaces can start at or past that end and is then skipped.
            const float x1 = j < end ? layout_.chars()[j].x : line.x + line.width;
            if (x1 > x0) {
                const Rect bar{corner.x + x0, corner.y + line.baseline - drop - thickness, x1 - x0,
                               thickness};
                paint.painter.FillQuad(toPixels, bar, color);
            }
            i = j;
        }
    }
}

}  // namespace kiln::ui
