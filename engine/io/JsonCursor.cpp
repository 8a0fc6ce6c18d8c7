/*
 * Moves a position through JSON text and decodes each value when it is asked for, storing only the
 * position and one string buffer. Peek tells the kind of the next value and the matching read
 * consumes it. A container is entered, then NextKey or NextElement is called until it returns
 * false, with one value read or skipped after each true. At the end of the text Current gives NUL
 * and Advance stays put, so the loops finish on truncated text too.
 */
#include "engine/io/JsonCursor.h"

#include <cstdint>

namespace kiln::json_detail {

namespace {

// Either case is accepted, so 'b' and 'B' give 11; a character that is no hex digit counts as 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// The first byte's high bits tell the sequence length and each later byte carries six bits. For
// example, 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Tests single characters, not the number grammar: ReadNumber would take "1-2" whole, and relies
// on the earlier check to rule that out.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) {
        at_ = 3;
    }
}

// The names are literals, so the returned view stays valid after scratch_ is reused.
std::string_view JsonCursor::SkipAndName() {
    switch (Peek()) {
        case JsonKind::Object:
            SkipValue();
            return "an object";
        case JsonKind::Array:
            SkipValue();
            return "a list";
        case JsonKind::String:
            SkipValue();
            return "a text";
        case JsonKind::Bool:
            SkipValue();
            return "true or false";
        case JsonKind::Null:
            SkipValue();
            return "null";
        case JsonKind::Number: {
            std::string_view number = ReadNumber();
            // Nothing here can belong to a number, so one character is consumed to guarantee
            // progress.
            if (number.empty()) {
                Advance(1);
            }
            // The spelling decides, not the value: 2.0 and 1e3 both count as fractions, in
            // agreement with IsWholeNumber.
            return number.find_first_of(".eE") == std::string_view::npos ? "a whole number" : "a fraction";
        }
        case JsonKind::End:
            break;
    }
    return "nothing";
}

void JsonCursor::SkipSpace() {
    while (at_ < text_.size()) {
        char c = text_[at_];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return;
        }
        ++at_;
    }
}

JsonKind JsonCursor::Peek() {
    SkipSpace();
    switch (Current()) {
        case '{':
            return JsonKind::Object;
        case '[':
            return JsonKind::Array;
        case '"':
            return JsonKind::String;
        case 't':
        case 'f':
            return JsonKind::Bool;
        case 'n':
            return JsonKind::Null;
        case '\0':
            // Current gives NUL both for a NUL byte in the text and for the end, so the position
            // has to tell them apart.
            return at_ < text_.size() ? JsonKind::Number : JsonKind::End;
        default:
            return JsonKind::Number;
    }
}

bool JsonCursor::ReadBool() {
    SkipSpace();
    bool value = Current() == 't';
    // The letters are not compared: "true" is four long, and anything else is taken for "false",
    // which is five.
    Advance(value ? 4 : 5);
    return value;
}

std::string_view JsonCursor::ReadNumber() {
    SkipSpace();
    std::size_t start = at_;
    while (at_ < text_.size() && IsNumberChar(text_[at_])) {
        ++at_;
    }
    return text_.substr(start, at_ - start);
}

std::string_view JsonCursor::StringView() {
    SkipSpace();
    Advance(1);  // the opening quote
    std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\') {
        ++at_;
    }
    // Without escapes the result points into the text itself, so nothing is copied and later reads
    // do not disturb it.
    if (at_ >= text_.size() || text_[at_] == '"') {
        std::string_view plain = text_.substr(start, at_ - start);
        Advance(1);
        return plain;
    }
    // The plain part before the first backslash is copied once; decoding goes on from that
    // backslash.
    scratch_.assign(text_.data() + start, at_ - start);
    while (at_ < text_.size() && text_[at_] != '"') {
        char c = text_[at_++];
        if (c != '\\') {
            scratch_ += c;
            continue;
        }
        char escape = Current();
        Advance(1);
        switch (escape) {
            case 'b':
                scratch_ += '\b';
                break;
            case 'f':
                scratch_ += '\f';
                break;
            case 'n':
                scratch_ += '\n';
                break;
            case 'r':
                scratch_ += '\r';
                break;
            case 't':
                scratch_ += '\t';
                break;
            case 'u': {
                auto hex4 = [this] {
                    std::uint32_t value = 0;
                    for (int i = 0; i < 4; ++i) {
                        value = value * 16 + static_cast<std::uint32_t>(HexValue(Current()));
                        Advance(1);
                    }
                    return value;
                };
                std::uint32_t code = hex4();
                // The checked text pairs every high surrogate with a low one.
                if (code >= 0xD800 && code <= 0xDBFF && Current() == '\\') {
                    // Steps over the backslash and the 'u' of the second escape, leaving its four
                    // digits for hex4.
                    Advance(2);
                    std::uint32_t low = hex4();
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(scratch_, code);
                break;
            }
            default:  // '"', '\\', '/'
                scratch_ += escape;
                break;
        }
    }
    Advance(1);
    // This view lasts only until the next string with escapes overwrites scratch_.
    return scratch_;
}

void JsonCursor::ReadString(std::string& out) {
    out = StringView();
}

// Recurses once per level of nesting, so the depth of the text sets how much stack this takes.
void JsonCursor::SkipValue() {
    switch (Peek()) {
        case JsonKind::Object: {
            EnterObject();
            std::string_view key;
            while (NextKey(key)) {
                SkipValue();
            }
            break;
        }
        case JsonKind::Array:
            EnterArray();
            while (NextElement()) {
                SkipValue();
            }
            break;
        case JsonKind::String:
            StringView();
            break;
        case JsonKind::Bool:
            ReadBool();
            break;
        case JsonKind::Null:
            Advance(4);
            break;
        case JsonKind::Number:
            if (ReadNumber().empty()) {
                Advance(1);  // not JSON; move on rather than stand still
            }
            break;
        case JsonKind::End:
            break;
    }
}

bool JsonCursor::NextKey(std::string_view& key) {
    SkipSpace();
    // The comma is optional here, so one path serves both the first key and the later ones.
    if (Current() == ',') {
        Advance(1);
        SkipSpace();
    }
    if (Current() != '"') {
        Advance(1);  // the '}'
        return false;
    }
    // A key with escapes lives in scratch_, and reading a string value may overwrite it; compare
    // or copy the key before reading the value.
    key = StringView();
    SkipSpace();
    Advance(1);  // the ':'
    return true;
}

bool JsonCursor::NextElement() {
    SkipSpace();
    if (Current() == ',') {
        Advance(1);
        SkipSpace();
    }
    // The end of the text counts as the end of the list; otherwise a list cut short would keep
    // callers looping.
    if (Current() == ']' || at_ >= text_.size()) {
        Advance(1);
        return false;
    }
    return true;
}

void JsonCursor::SkipRestOfArray() {
    // Works whether the refused element was consumed whole or not at all, as NextElement steps
    // over a comma only if one is there.
    while (NextElement()) {
        SkipValue();
    }
}

}  // namespace kiln::json_detail
