/*
 * Turns marked-up UTF-8 text into code points that each carry an index into a list of distinct
 * styles. Parse walks the text once: at each '<' it looks for the next '>' and offers the piece to
 * ApplyTag, which changes the Parser's bold count or colour stack. Other characters go to Char,
 * which stamps them with the style those two describe at that moment. Matching is exact and
 * case-sensitive, so "<B>" comes out as text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/ui/Utf8.h"

namespace kiln::ui {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Packed with red in the top byte and alpha in the lowest, the order ParseColor unpacks.
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

constexpr std::string_view kColorOpen = "<color=";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// True for no digits at all, which lets CouldBecomeTag accept a lone "#"; ParseColor checks the
// length first.
bool AllHex(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
}

// Whether `rest` (from a '<' to the end of the text, with no '>') could still grow into a tag.
bool CouldBecomeTag(std::string_view rest) {
    for (std::string_view whole :
         {std::string_view("<b>"), std::string_view("</b>"), std::string_view("</color>"), kColorOpen}) {
        // The test runs from the whole tag to the fragment: "</co" is a prefix of "</color>", so
        // it may still grow into one.
        if (whole.starts_with(rest)) {
            return true;
        }
    }
    if (!rest.starts_with(kColorOpen)) {
        return false;
    }
    const std::string_view value = rest.substr(kColorOpen.size());
    if (value.starts_with('#')) {
        // Nine characters are '#' and eight digits. "<color=#ff" is held back, while "<color=#fz"
        // can no longer become a colour and is drawn.
        return value.size() <= 9 && AllHex(value.substr(1));
    }
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](const NamedColor& named) { return named.name.starts_with(value); });
}

// Holds the open tags while characters are appended. Bold is a count, so after "<b><b>" one "</b>"
// leaves the text bold; colours are a stack, so closing one brings back the colour around it.
class Parser {
public:
    explicit Parser(StyledText& out) : out_(out) {}

    void Char(char32_t code) { out_.chars.push_back({code, CurrentStyle()}); }
    void PushBold() { ++bold_; }
    bool PopBold() {
        if (bold_ == 0) {
            return false;
        }
        --bold_;
        return true;
    }
    void PushColor(Color color) { colors_.push_back(color); }
    bool PopColor() {
        if (colors_.empty()) {
            return false;
        }
        colors_.pop_back();
        return true;
    }

private:
    std::uint16_t CurrentStyle() {
        TextStyle style;
        style.bold = bold_ > 0;
        if (!colors_.empty()) {
            style.colored = true;
            style.color = colors_.back();
        }
        // Neighbouring characters mostly share a look, so the last index is tried before the
        // search. The list is tested for emptiness first because `last_` starts at 0 with no style
        // behind it.
        if (!out_.styles.empty() && out_.styles[last_] == style) {
            return last_;
        }
        // A look that returns reuses its entry: plain, bold, plain gives indices 0, 1, 0.
        const auto found = std::find(out_.styles.begin(), out_.styles.end(), style);
        if (found != out_.styles.end()) {
            last_ = static_cast<std::uint16_t>(found - out_.styles.begin());
            return last_;
        }
        // The style list is indexed by 16 bits; past that, new looks fall back to the last one made.
        if (out_.styles.size() >= 0xFFFF) {
            return static_cast<std::uint16_t>(out_.styles.size() - 1);
        }
        out_.styles.push_back(style);
        last_ = static_cast<std::uint16_t>(out_.styles.size() - 1);
        return last_;
    }

    StyledText& out_;
    int bold_ = 0;
    std::vector<Color> colors_;
    std::uint16_t last_ = 0;
};

// Applies the tag `tag` ("<...>"); false when it is no tag we know, so it is drawn as written.
bool ApplyTag(std::string_view tag, Parser& parser) {
    if (tag == "<b>") {
        parser.PushBold();
        return true;
    }
    if (tag == "</b>") {
        return parser.PopBold();
    }
    if (tag == "</color>") {
        return parser.PopColor();
    }
    if (tag.starts_with(kColorOpen)) {
        Color color;
        // Cuts the value out between '=' and '>': "<color=red>" has 11 characters, less 7 for the
        // opening and 1 for '>', leaving 3.
        if (RichText::ParseColor(tag.substr(kColorOpen.size(), tag.size() - kColorOpen.size() - 1), color)) {
            parser.PushColor(color);
            return true;
        }
    }
    return false;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        if ((digits.size() != 6 && digits.size() != 8) || !AllHex(digits)) {
            return false;
        }
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
        auto channel = [&](std::size_t i) {
            return static_cast<float>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])) / 255.0f;
        };
        out = {channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.0f};
        return true;
    }
    for (const NamedColor& named : kNames) {
        if (named.name == value) {
            out = {static_cast<float>(named.rgba >> 24) / 255.0f,
                   static_cast<float>((named.rgba >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((named.rgba >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(named.rgba & 0xFF) / 255.0f};
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view text, bool richText, StyledText& out) {
    out.Clear();
    // A code point takes at least one byte, so the byte count is enough room for well-formed text.
    out.chars.reserve(text.size());
    Parser parser(out);
    std::size_t at = 0;
    while (at < text.size()) {
        if (richText && text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close == std::string_view::npos) {
                if (CouldBecomeTag(text.substr(at))) {
                    // Drops only the unfinished tail; the characters already parsed stay in `out`.
                    return;
                }
            } else if (ApplyTag(text.substr(at, close - at + 1), parser)) {
                at = close + 1;
                continue;
            }
        }
        // Also reached by a '<' that opened no tag. Only that one character is taken, so a real
        // tag later in the same piece is still found.
        parser.Char(DecodeUtf8(text, at));
    }
}

}  // namespace kiln::ui
