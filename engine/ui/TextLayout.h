#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace kiln::ui {

using kiln::TextAnchor;

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 14;
    bool bold = false;  // the whole text; <b> adds to it
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at spaces (or inside words too long for a line)
    bool truncate = true;  // lines below the box are not shown
};

// One character placed: its pen position in the box's space (origin at the box's lower-left corner).
struct PlacedChar {
    std::uint32_t index;  // into StyledText::chars
    float x;
    float baseline;
};

struct TextLine {
    std::uint32_t firstChar;  // into the placed characters
    std::uint32_t charCount;
    float x;
    float width;
    float baseline;
};

// Lines and pen positions of styled text in a box. Sizes are in the box's units; every advance is linear
// in the font size, so a text is measured for any size by scaling the box instead of the glyphs.
class TextLayout {
public:
    // Lays the text out at settings.fontSize in a box of `size`.
    void Build(const StyledText& text, const TextSettings& settings, glm::vec2 size);

    // The largest whole size in [minSize, maxSize] at which the text fits the box (no line wider, all lines
    // within its height), or minSize when none does.
    int BestFit(const StyledText& text, const TextSettings& settings, glm::vec2 size, int minSize,
                int maxSize);
    // Whether the text fits the box at that size, by the rule BestFit uses.
    bool Fits(const StyledText& text, const TextSettings& settings, glm::vec2 size, float fontSize);

    const std::vector<PlacedChar>& chars() const { return placed_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    // Lines the text needs, shown or not, and the widest of them.
    int totalLines() const { return totalLines_; }
    float width() const { return width_; }
    float lineHeight() const { return lineHeight_; }

private:
    struct Break {
        std::uint32_t first;
        std::uint32_t last;
        float width;  // without trailing spaces, for a font size of 1
    };

    void Prepare(const StyledText& text, const TextSettings& settings);
    // Greedy breaking at a width limit for size 1; stops after maxLines lines when maxLines >= 0.
    // Returns the number of lines and the widest.
    int BreakLines(float limit, bool wrap, int maxLines, float& widest, std::vector<Break>* out) const;
    bool FitsUnit(float fontSize, glm::vec2 size, bool wrap);

    // Per character, for a font size of 1: the advance (with kerning to the character before).
    std::vector<float> advances_;
    std::vector<std::uint8_t> kinds_;  // 0 ink, 1 space, 2 newline
    float inkTotal_ = 0;
    float unitLineHeight_ = 1;
    FaceLines faceLines_;

    std::vector<Break> breaks_;
    std::vector<PlacedChar> placed_;
    std::vector<TextLine> lines_;
    int totalLines_ = 0;
    float width_ = 0;
    float lineHeight_ = 0;
};

}  // namespace kiln::ui
