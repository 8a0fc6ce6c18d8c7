#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace kiln::ui {

// What a run of text looks like beyond the text's own settings.
struct TextStyle {
    bool bold = false;
    bool colored = false;  // `color` replaces the text's colour
    Color color{};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledChar {
    char32_t code;
    std::uint16_t style;  // index into StyledText::styles
};

// Text ready for layout: code points, each with its style.
struct StyledText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;

    void Clear() {
        chars.clear();
        styles.clear();
    }
};

// The markup texts accept: <b>...</b> and <color=#rrggbb>...</color> (also #rrggbbaa and the common colour
// names). Tags nest. An opening tag never closed runs to the end of the text. A tag cut off at the end of
// the text, as while a caption is typed one character at a time, is not drawn. Anything else that looks
// like a tag, a closing tag with nothing open among them, is drawn as written.
class RichText {
public:
    static void Parse(std::string_view text, bool richText, StyledText& out);
    // "#rrggbb", "#rrggbbaa" or a colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace kiln::ui
