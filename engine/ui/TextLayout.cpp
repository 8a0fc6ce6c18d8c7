/*
 * Breaks styled text into lines and places each character in a box. Prepare measures the
 * characters once for a font size of 1, and BreakLines works on those measures with the box width
 * divided by the font size. BestFit can therefore try many sizes after a single Prepare, while
 * Build runs the same breaking and scales the result up to pen positions. Prepare must come before
 * FitsUnit or BreakLines, since both read the arrays it leaves behind.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace kiln::ui {

namespace {

// Room for rounding: a text measured to the exact width of its box fits.
constexpr float kSlack = 1e-3f;

// These characters are where a line may break, and their width does not count at the end of a
// line.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

// Relies on anchors being numbered row by row, three to a row: value 5 gives slot 2 here and slot
// 1 in VerticalSlot, which Build places at the right and halfway up.
int HorizontalSlot(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
int VerticalSlot(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

}  // namespace

void TextLayout::Prepare(const StyledText& text, const TextSettings& settings) {
    const std::size_t n = text.chars.size();
    advances_.resize(n);
    kinds_.resize(n);
    inkTotal_ = 0;
    if (settings.font == nullptr) {
        std::fill(advances_.begin(), advances_.end(), 0.0f);
        std::fill(kinds_.begin(), kinds_.end(), std::uint8_t{0});
        faceLines_ = {};
        unitLineHeight_ = faceLines_.lineHeight() * settings.lineSpacing;
        return;
    }
    const Font& font = *settings.font;
    faceLines_ = font.regular().lines();
    // The lower bound keeps the line height above zero, because FitsUnit and Build divide by it.
    unitLineHeight_ = std::max(faceLines_.lineHeight() * settings.lineSpacing, 1e-6f);
    const GlyphFace* previousFace = nullptr;
    char32_t previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const StyledChar& c = text.chars[i];
        const bool bold = settings.bold || (c.style < text.styles.size() && text.styles[c.style].bold);
        const GlyphFace& face = font.face(bold);
        if (c.code == U'\n') {
            kinds_[i] = 2;
            advances_[i] = 0;
            // Clearing the face stops the first character of the next line from being kerned
            // against the one before the newline.
            previousFace = nullptr;
            continue;
        }
        float advance = face.Advance(c.code);
        // Kerning applies only between neighbours of the same face, so a change between regular
        // and bold gets none.
        if (previousFace == &face) {
            advance += face.Kerning(previous, c.code);
        }
        advances_[i] = advance;
        kinds_[i] = IsSpace(c.code) ? 1 : 0;
        if (kinds_[i] == 0) {
            inkTotal_ += advance;
        }
        previousFace = &face;
        previous = c.code;
    }
}

int TextLayout::BreakLines(float limit, bool wrap, int maxLines, float& widest,
                           std::vector<Break>* out) const {
    const auto n = static_cast<std::uint32_t>(advances_.size());
    int count = 0;
    widest = 0;
    auto emit = [&](std::uint32_t first, std::uint32_t last, float width) {
        ++count;
        widest = std::max(widest, width);
        if (out != nullptr) {
            out->push_back({first, last, width});
        }
        // Stops after counting one line too many, which is how callers learn of the overflow: with
        // maxLines at 2, a text of five lines returns 3.
        return maxLines < 0 || count <= maxLines;
    };
    std::uint32_t lineStart = 0;
    float x = 0;              // pen, spaces included
    float ink = 0;            // up to the end of the last non-space character
    float inkAtBreak = 0;     // ink width before the last space
    float sinceBreak = 0;     // pen advance after the last space
    float inkSinceBreak = 0;  // ink advance after the last space
    std::int64_t lastBreak = -1;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t kind = kinds_[i];
        if (kind == 2) {
            if (!emit(lineStart, i, ink)) {
                return count;
            }
            // The newline belongs to neither line, so two in a row leave an empty line between
            // them.
            lineStart = i + 1;
            x = ink = sinceBreak = inkSinceBreak = 0;
            lastBreak = -1;
            continue;
        }
        const float advance = advances_[i];
        // A space moves the pen but never wraps by itself. With several in a row the last is the
        // break, while inkAtBreak still ends at the word before them.
        if (kind == 1) {
            lastBreak = i;
            inkAtBreak = ink;
            x += advance;
            sinceBreak = inkSinceBreak = 0;
            continue;
        }
        // With a limit of 5 and advances of 1, "aa bbb" overflows at the last b: the line "aa"
        // goes out with width 2, and the pen restarts at 2 for the two b's carried over. The loop
        // checks again because a carried word may itself be too long. The first character of a
        // line is accepted however wide it is, so each line makes progress and the loop ends.
        while (wrap && i > lineStart && x + advance > limit + kSlack) {
            if (lastBreak >= static_cast<std::int64_t>(lineStart)) {
                if (!emit(lineStart, static_cast<std::uint32_t>(lastBreak), inkAtBreak)) {
                    return count;
                }
                lineStart = static_cast<std::uint32_t>(lastBreak) + 1;
                x = sinceBreak;
                ink = inkSinceBreak;
                lastBreak = -1;
                continue;
            }
            // One word longer than the line: break inside it.
            if (!emit(lineStart, i, ink)) {
                return count;
            }
            lineStart = i;
            x = ink = sinceBreak = inkSinceBreak = 0;
        }
        x += advance;
        // Spaces between words join the ink width only now that a visible character follows them.
        ink = x;
        sinceBreak += advance;
        inkSinceBreak = sinceBreak;
    }
    // Runs even for empty text, so the count is at least 1, and a trailing newline adds an empty
    // last line.
    emit(lineStart, n, ink);
    return count;
}

bool TextLayout::FitsUnit(float fontSize, glm::vec2 size, bool wrap) {
    if (fontSize <= 0 || advances_.empty()) {
        return true;
    }
    // The box shrinks instead of the text growing: 100 units at font size 20 is a limit of 5. A
    // height of 48 with lines of 24 allows two lines, and ink of 12 is then refused without
    // breaking, being more than 2 times 5.
    const float limit = size.x / fontSize;
    const float lineHeight = unitLineHeight_ * fontSize;
    const int maxLines = static_cast<int>(std::floor((size.y + kSlack) / lineHeight));
    if (maxLines < 1) {
        return false;
    }
    // Every line is at most the box wide and only spaces are dropped at breaks, so ink wider than all
    // allowed lines together cannot fit.
    if (wrap && inkTotal_ > limit * static_cast<float>(maxLines) * 1.001f + kSlack) {
        return false;
    }
    float widest = 0;
    const int lines = BreakLines(limit, wrap, maxLines, widest, nullptr);
    // The width test still matters when wrapping, since one character can be wider than the whole
    // line.
    return lines <= maxLines && widest <= limit + kSlack;
}

bool TextLayout::Fits(const StyledText& text, const TextSettings& settings, glm::vec2 size, float fontSize) {
    Prepare(text, settings);
    return FitsUnit(fontSize, size, settings.wrap);
}

int TextLayout::BestFit(const StyledText& text, const TextSettings& settings, glm::vec2 size, int minSize,
                        int maxSize) {
    minSize = std::max(0, minSize);
    maxSize = std::max(0, maxSize);
    if (minSize > maxSize) {
        std::swap(minSize, maxSize);
    }
    Prepare(text, settings);
    // Going down from the maximum makes the first size that fits the largest one. The minimum is
    // returned without being tested.
    for (int s = maxSize; s > minSize; --s) {
        if (FitsUnit(static_cast<float>(s), size, settings.wrap)) {
            return s;
        }
    }
    return minSize;
}

void TextLayout::Build(const StyledText& text, const TextSettings& settings, glm::vec2 size) {
    Prepare(text, settings);
    placed_.clear();
    lines_.clear();
    breaks_.clear();
    const float s = std::max(0.0f, settings.fontSize);
    lineHeight_ = unitLineHeight_ * s;
    // Leaves before the division by the font size below; the lists are already empty, so nothing
    // of an earlier layout remains.
    if (s <= 0 || settings.font == nullptr) {
        totalLines_ = 0;
        width_ = 0;
        return;
    }
    float widest = 0;
    // No line limit here, so totalLines_ and width_ also cover the lines that truncation hides.
    totalLines_ = BreakLines(size.x / s, settings.wrap, -1, widest, &breaks_);
    width_ = widest * s;

    int shown = totalLines_;
    if (settings.truncate) {
        // Only whole lines are shown: a height of 50 with lines of 24 shows two, and a height of
        // 20 shows none.
        shown = std::min(shown, static_cast<int>(std::floor((size.y + kSlack) / lineHeight_)));
        shown = std::max(shown, 0);
    }
    const float used = static_cast<float>(shown) * lineHeight_;
    float topGap = 0;
    // The gap turns negative when untruncated lines are taller than the box: 72 in a box of 50,
    // centred, gives -11, so the text sticks out equally above and below.
    switch (VerticalSlot(settings.alignment)) {
        case 1:
            topGap = (size.y - used) * 0.5f;
            break;
        case 2:
            topGap = size.y - used;
            break;
        default:
            break;
    }
    // The glyphs' own height sits in the middle of each line's height.
    const float ascent = faceLines_.ascent * s;
    const float inner = (faceLines_.ascent - faceLines_.descent) * s;
    const float lead = (lineHeight_ - inner) * 0.5f;
    for (int k = 0; k < shown; ++k) {
        const Break& line = breaks_[static_cast<std::size_t>(k)];
        const float width = line.width * s;
        float x = 0;
        switch (HorizontalSlot(settings.alignment)) {
            case 1:
                x = (size.x - width) * 0.5f;
                break;
            case 2:
                x = size.x - width;
                break;
            default:
                break;
        }
        // Measured down from the top edge: in a box 100 high with lines of 24, a lead of 0.5 and
        // an ascent of 18, the first baseline is at 81.5 and the second at 57.5 when aligned to
        // the top.
        const float baseline = size.y - topGap - static_cast<float>(k) * lineHeight_ - lead - ascent;
        TextLine placedLine{static_cast<std::uint32_t>(placed_.size()), 0, x, width, baseline};
        float pen = x;
        for (std::uint32_t i = line.first; i < line.last; ++i) {
            // The index is that of the styled character, while firstChar counts placed ones; they
            // drift apart because the character at a break is not placed.
            placed_.push_back({i, pen, baseline});
            pen += advances_[i] * s;
        }
        placedLine.charCount = static_cast<std::uint32_t>(placed_.size()) - placedLine.firstChar;
        lines_.push_back(placedLine);
    }
}

}  // namespace kiln::ui
