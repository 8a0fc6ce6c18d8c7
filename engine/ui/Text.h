#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace kiln::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A string drawn in its rectangle: size, colour, alignment, bold and underline, line wrapping and
// rich-text tags (see RichText). With best fit on, the size drawn is the largest whole size between the
// minimum and the maximum at which the wrapped text fits the rectangle. Without a font of its own a text
// uses the interface's default font.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    const Ref<Font>& font() const { return font_; }
    void SetFont(Ref<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold() const { return bold_; }
    void SetBold(bool bold);
    bool underline() const { return underline_; }
    void SetUnderline(bool underline) { underline_ = underline; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);

    // The size the text is drawn at: fontSize, or the best fit for the current rectangle. Worked out now
    // if the text or its rectangle changed since the last layout.
    int fontSizeUsed();
    // The laid-out lines for the current rectangle, worked out now when out of date.
    const TextLayout& layout();
    // The code points and styles after the tags are read.
    const StyledText& styled();

    void LayoutPass(const Rect& rect, const Font* defaultFont) override;
    void Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) override;

private:
    const Font* ResolveFont(const Font* fallback) const;
    void Touch() { ++version_; }
    void EnsureLayout(glm::vec2 size, const Font* font);
    const Font* FallbackFont() const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    bool bold_ = false;
    bool underline_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    // What the last layout was made for.
    std::uint64_t version_ = 1;
    std::uint64_t styledVersion_ = 0;
    std::uint64_t layoutVersion_ = 0;
    glm::vec2 layoutSize_{-1, -1};
    const Font* layoutFont_ = nullptr;
    int sizeUsed_ = 14;
    StyledText styled_;
    TextLayout layout_;
};

}  // namespace kiln::ui
