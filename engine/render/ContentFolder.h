#pragma once

#include <filesystem>
#include <string>

namespace kiln {

// Where the game's content (the data/ folder: models, textures, catalogue, room) is found.
class ContentFolder {
public:
    struct Result {
        std::filesystem::path path;
        std::string error;  // set when no content folder was found; the path is empty then
        bool ok() const { return error.empty(); }
    };

    // The folder given by --content-dir (`configured`) when set; else data/ next to the executable; else
    // the source tree's data/ baked in when kiln was built. A configured folder that is missing is an
    // error, not a reason to look elsewhere.
    static Result Resolve(const std::string& configured, const std::filesystem::path& executable);
    // The data/ folder of the source tree kiln was built from.
    static std::filesystem::path BuiltIn();
};

}  // namespace kiln
