#pragma once

#include <string>
#include <string_view>

#include "state/GameData.h"
#include "state/SettingData.h"

namespace wispdeck {

// The text forms of the save and the settings: compact JSON, keys in declaration order, pure ASCII
// (anything else escaped as \uXXXX, so the integrity value never depends on how a reader decodes).
class SaveCodec {
public:
    enum class SaveForm {
        Plain,       // carries a matching integrity value
        Legacy,      // no integrity value: unscrambled and read without a test
        Tampered,    // the integrity value is missing its comma or does not match
        Unreadable,  // not a record at all
    };

    struct SaveReading {
        SaveForm form = SaveForm::Unreadable;
        GameData data;        // a new game when tampered; meaningless when unreadable
        std::string problem;  // why it was unreadable, or the values of the wrong kind that were left out
    };

    struct SettingsReading {
        bool read = false;
        SettingData data;
        std::string problem;
    };

    // Stores the integrity value of the text in data.prevAlignmentScore and returns the text.
    static std::string WriteSave(GameData& data);
    static std::string WriteSettings(const SettingData& settings);

    static SaveReading ReadSave(std::string_view text);
    static SettingsReading ReadSettings(std::string_view text);
};

}  // namespace wispdeck
