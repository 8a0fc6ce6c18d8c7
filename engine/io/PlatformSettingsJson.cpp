/*
 * Applies a JSON document to the settings, then checks the window size as a pair, so a size the
 * screen refuses is undone while the other keys stay.
 */
#include "engine/io/PlatformSettingsJson.h"

#include <fmt/format.h>

#include "engine/core/Screen.h"

namespace kiln {

bool ReadPlatformSettings(std::string_view json, PlatformSettings& settings, std::string* error) {
    // Saved first because ReadJson writes into settings; if a document sets just a bad width, both
    // sides go back together.
    const int width = settings.windowWidth;
    const int height = settings.windowHeight;
    JsonReadResult result = ReadJson(json, settings);
    std::string problem = result.ok() ? std::string() : result.Describe();
    if (std::string size = Screen::SizeProblem(settings.windowWidth, settings.windowHeight); !size.empty()) {
        problem +=
            (problem.empty() ? "" : "; ") + fmt::format("windowWidth {}, windowHeight {}: {}",
                                                        settings.windowWidth, settings.windowHeight, size);
        settings.windowWidth = width;
        settings.windowHeight = height;
    }
    if (problem.empty()) {
        return true;
    }
    if (error != nullptr) {
        *error = "platform settings: " + problem;
    }
    return false;
}

}  // namespace kiln
