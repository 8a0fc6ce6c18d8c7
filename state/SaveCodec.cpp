#include "state/SaveCodec.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/io/JsonRecord.h"
#include "state/SaveIntegrity.h"

namespace wispdeck {

namespace {

// Replaces every UTF-8 sequence by its \uXXXX escape (a surrogate pair above U+FFFF). The record writer
// puts non-ASCII bytes only inside strings and always as valid UTF-8, so this never splits a token.
void EscapeBeyondAscii(std::string& text) {
    auto beyond = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (std::none_of(text.begin(), text.end(), beyond)) {
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    auto escape = [&](std::uint32_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += kHex[(unit >> shift) & 0xF];
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::uint32_t point = lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        if (point > 0xFFFF) {
            point -= 0x10000;
            escape(0xD800 + (point >> 10));
            escape(0xDC00 + (point & 0x3FF));
        } else {
            escape(point);
        }
    }
    text = std::move(out);
}

std::string AsciiJson(std::string text) {
    EscapeBeyondAscii(text);
    return text;
}

}  // namespace

std::string SaveCodec::WriteSave(GameData& data) {
    std::string text = AsciiJson(kiln::WriteJson(data));
    // The cut leaves the value out of its own sum, so it can be worked out from the text holding the old
    // value and then put in its place.
    const std::optional<std::int64_t> value = SaveIntegrity::TokenValue(text);
    if (!value) {
        return text;  // cannot happen: the key is always followed by more fields
    }
    data.prevAlignmentScore = *value;
    const std::size_t start = text.find(SaveIntegrity::kMarker) + SaveIntegrity::kMarker.size();
    const std::size_t comma = text.find(',', start);
    text.replace(start, comma - start, std::to_string(*value));
    return text;
}

std::string SaveCodec::WriteSettings(const SettingData& settings) {
    return AsciiJson(kiln::WriteJson(settings));
}

SaveCodec::SaveReading SaveCodec::ReadSave(std::string_view text) {
    SaveReading reading;
    std::optional<std::int64_t> expected;
    std::string unscrambled;
    const bool legacy = text.find("prevAlignmentScore") == std::string_view::npos;
    if (legacy) {
        unscrambled = SaveIntegrity::Rot39(text);
        text = unscrambled;
    } else {
        expected = SaveIntegrity::TokenValue(text);
    }
    kiln::JsonReadResult result = kiln::ReadJson(text, reading.data);
    if (!result.applied()) {
        reading.form = SaveForm::Unreadable;
        reading.problem = result.Describe();
        return reading;
    }
    if (!result.ok()) {
        reading.problem = result.Describe();
    }
    if (legacy) {
        reading.form = SaveForm::Legacy;
        return reading;
    }
    if (!expected || reading.data.prevAlignmentScore != *expected) {
        reading.form = SaveForm::Tampered;
        reading.data = GameData();
        return reading;
    }
    reading.form = SaveForm::Plain;
    return reading;
}

SaveCodec::SettingsReading SaveCodec::ReadSettings(std::string_view text) {
    SettingsReading reading;
    kiln::JsonReadResult result = kiln::ReadJson(text, reading.data);
    reading.read = result.applied();
    if (!result.ok()) {
        reading.problem = result.Describe();
    }
    return reading;
}

}  // namespace wispdeck
