/*
 * Builds compact JSON by appending tokens to one growing text. Numbers go through std::to_chars,
 * which ignores the locale, and keys are escaped exactly like string values. Nothing here checks
 * the order of calls: the caller opens a list or object, puts a comma after each entry and then
 * calls Close, which turns the last comma into the bracket.
 */
#include "engine/io/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kiln::json_detail {

namespace {

template <class Number>
void AppendNumber(std::string& text, Number value) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so the
    // conversion always fits and its error code need not be looked at.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, end);
}

template <class Real>
void AppendReal(std::string& text, Real value) {
    // JSON has no notation for NaN or infinity, and to_chars would write them as words that a
    // parser refuses.
    if (!std::isfinite(value)) {
        text += "0.0";
        return;
    }
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, end);
    // 3.0 comes out as "3" and becomes "3.0", while "0.1" and "1e+30" already read as fractions
    // and stay as they are. The text is not null-terminated, hence memchr with a length.
    if (std::memchr(buffer, '.', end - buffer) == nullptr &&
        std::memchr(buffer, 'e', end - buffer) == nullptr) {
        text += ".0";
    }
}

// Continuation bytes have 10 as their top two bits, 0x80 to 0xBF.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    std::size_t left = text.size() - at;
    unsigned char lead = byte(0);
    // 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0, as does a stray
    // continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && IsContinuation(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !IsContinuation(byte(1)) || !IsContinuation(byte(2))) {
            return 0;
        }
        // After 0xE0 a second byte below 0xA0 is overlong; after 0xED one above 0x9F encodes a
        // surrogate.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsContinuation(byte(1)) || !IsContinuation(byte(2)) || !IsContinuation(byte(3))) {
            return 0;
        }
        // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one above 0x8F lies beyond
        // U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

}  // namespace

void JsonWriter::Signed(std::int64_t value) {
    AppendNumber(text_, value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    AppendNumber(text_, value);
}

void JsonWriter::Float(float value) {
    AppendReal(text_, value);
}

void JsonWriter::Double(double value) {
    AppendReal(text_, value);
}

void JsonWriter::String(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    std::size_t i = 0;
    while (i < value.size()) {
        // Runs of plain ASCII go in whole.
        std::size_t run = i;
        while (run < value.size()) {
            auto c = static_cast<unsigned char>(value[run]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
                break;
            }
            ++run;
        }
        text_.append(value.data() + i, run - i);
        i = run;
        if (i == value.size()) {
            break;
        }
        auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            std::size_t length = Utf8Length(value, i);
            if (length == 0) {
                // Skipping a single byte keeps what follows a broken sequence: 0xC3 followed by
                // 'A' gives U+FFFD and then 'A'.
                text_ += "\xEF\xBF\xBD";
                ++i;
            } else {
                text_.append(value.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                text_ += "\\u00";
                text_ += kHex[c >> 4];
                text_ += kHex[c & 0xF];
                break;
        }
        ++i;
    }
    text_ += '"';
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    text_ += ':';
}

// "[1,2," becomes "[1,2]", and an empty "[" becomes "[]". A comma at the end is always a
// separator, since string values end in a quote.
void JsonWriter::Close(char closer) {
    if (!text_.empty() && text_.back() == ',') {
        text_.back() = closer;
    } else {
        text_ += closer;
    }
}

}  // namespace kiln::json_detail
