#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/PlatformSettings.h"
#include "engine/io/FileStatus.h"

namespace kiln {

// The persistent data folder of the game: PlatformSettings::dataDir when set (--data-dir), else
// $XDG_DATA_HOME/wispdeck, else ~/.local/share/wispdeck. The folder is created on first use.
class DataFolder {
public:
    static constexpr std::string_view kAppFolder = "wispdeck";

    explicit DataFolder(const PlatformSettings& settings);
    // A folder chosen by the caller (tests, tools).
    explicit DataFolder(std::string root);

    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The rule above, with the environment passed in; null means unset.
    static std::string ResolveRoot(std::string_view dataDirSetting, const char* xdgDataHome,
                                   const char* home);

    // The folder's path, without a trailing separator. Creates the folder the first time.
    const std::string& root() const;
    // `relative` below the folder: leading separators are ignored, so "/save.json" and "save.json"
    // name the same file. Creates the folder the first time.
    std::string Join(std::string_view relative) const;
    // Creates the folder if needed; failures are reported again on every call until one succeeds.
    FileStatus Ensure() const;

private:
    std::string root_;
    mutable std::mutex mutex_;
    mutable bool created_ = false;
};

}  // namespace kiln
