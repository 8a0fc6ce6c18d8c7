#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"
#include "state/SaveCodec.h"

namespace wispdeck::fuzz {

// The oracle of the save and settings readers: whatever they accept, written again and read again,
// must come back as a valid save (or settings) with the same content, and writing it once more must
// give the same text. Returns what broke, or "" when all holds.
inline std::string CheckSaveRoundTrip(std::string_view input) {
    auto ascii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // The writer mends text that is not UTF-8, so only then may the second read differ from the first.
    const bool mendable = !ascii(std::string(input));
    auto roundTrip = [&](GameData first, const char* reader) -> std::string {
        GameData written = first;
        // A device id without text is written as "", as every text field is.
        written.deviceId = written.deviceId.value_or("");
        const std::string text = SaveCodec::WriteSave(written);
        if (!ascii(text)) {
            return std::string(reader) + ": the written save is not pure ASCII";
        }
        SaveCodec::SaveReading again = SaveCodec::ReadSave(text);
        if (again.form != SaveCodec::SaveForm::Plain) {
            return std::string(reader) + ": the written save does not read back as a valid save";
        }
        if (!mendable && again.data != written) {
            return std::string(reader) + ": the save read back differs from the one written";
        }
        GameData rewritten = again.data;
        if (SaveCodec::WriteSave(rewritten) != text) {
            return std::string(reader) + ": writing the read-back save gives another text";
        }
        return "";
    };

    SaveCodec::SaveReading game = SaveCodec::ReadSave(input);
    if (game.form != SaveCodec::SaveForm::Unreadable) {
        if (std::string broke = roundTrip(game.data, "save reader"); !broke.empty()) {
            return broke;
        }
    }
    // The records without the integrity test, so that mutated saves reach every field.
    GameData direct;
    if (kiln::ReadJson(input, direct).applied()) {
        if (std::string broke = roundTrip(direct, "record reader"); !broke.empty()) {
            return broke;
        }
    }
    SaveCodec::SettingsReading settings = SaveCodec::ReadSettings(input);
    if (settings.read) {
        const std::string text = SaveCodec::WriteSettings(settings.data);
        SaveCodec::SettingsReading again = SaveCodec::ReadSettings(text);
        if (!again.read || !again.problem.empty() || again.data != settings.data) {
            return "settings reader: the written settings do not read back the same";
        }
        if (SaveCodec::WriteSettings(again.data) != text) {
            return "settings reader: writing the read-back settings gives another text";
        }
    }
    return "";
}

}  // namespace wispdeck::fuzz
