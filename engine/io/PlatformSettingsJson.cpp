/*
 * Reads settings through ReadJson and reduces the result to a bool and one line of text.
 */
#include "engine/io/PlatformSettingsJson.h"

namespace kiln {

bool ReadPlatformSettings(std::string_view json, PlatformSettings& settings, std::string* error) {
    JsonReadResult result = ReadJson(json, settings);
    if (result.ok()) {
        return true;
    }
    // The caller may pass null; on success any text already there stays.
    if (error != nullptr) {
        *error = "platform settings: " + result.Describe();
    }
    return false;
}

}  // namespace kiln
