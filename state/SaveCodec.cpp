#include "state/SaveCodec.h"

#include <string>

#include "engine/io/JsonRecord.h"
#include "state/SaveIntegrity.h"

namespace wispdeck {

namespace {

std::string AsciiJson(const kiln::OrderedJson& json) {
    return json.dump(-1, ' ', true, kiln::OrderedJson::error_handler_t::replace);
}

}  // namespace

std::string SaveCodec::WriteSave(GameData& data) {
    std::string text = AsciiJson(kiln::ToJson(data));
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
    return AsciiJson(kiln::ToJson(settings));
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
