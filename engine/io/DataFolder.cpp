/*
 * Picks the game's data folder once, at construction, and creates it on first use. ResolveRoot
 * turns the setting and environment values into a path, root and Join hand out paths, and both go
 * through Ensure first. A mutex guards the created_ flag, while root_ stays unchanged after
 * construction.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/io/Files.h"

namespace kiln {

namespace {

std::string WithoutTrailingSeparators(std::string path) {
    // An empty path becomes the current folder, because adding "/" and a name to it would point at
    // the file system's root. A lone "/" is kept for the same reason: stripped, it would be empty.
    if (path.empty()) {
        return ".";
    }
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// HOME can be unset under service managers; the password database still knows the home folder.
std::string HomeFromPasswordDatabase() {
    std::vector<char> buffer(16 * 1024);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A missing entry is not an error for getpwuid_r: it returns 0 and leaves found null. The
    // strings of an entry live in buffer, so the home path is copied out on return.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

DataFolder::DataFolder(const PlatformSettings& settings)
    : root_(ResolveRoot(settings.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {}

DataFolder::DataFolder(std::string root) : root_(WithoutTrailingSeparators(std::move(root))) {}

std::string DataFolder::ResolveRoot(std::string_view dataDirSetting, const char* xdgDataHome,
                                    const char* home) {
    if (!dataDirSetting.empty()) {
        return WithoutTrailingSeparators(std::string(dataDirSetting));
    }
    // The XDG base directory rules say to ignore a relative XDG_DATA_HOME.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return WithoutTrailingSeparators(xdgDataHome) + "/" + std::string(kAppFolder);
    }
    std::string homeFolder =
        home != nullptr && home[0] != '\0' ? std::string(home) : HomeFromPasswordDatabase();
    if (homeFolder.empty()) {
        homeFolder = ".";
    }
    // Home "/home/user/" gives "/home/user/.local/share/wispdeck".
    return WithoutTrailingSeparators(homeFolder) + "/.local/share/" + std::string(kAppFolder);
}

const std::string& DataFolder::root() const {
    Ensure();
    return root_;
}

std::string DataFolder::Join(std::string_view relative) const {
    Ensure();
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    std::string path = root_;
    if (!relative.empty()) {
        // The root ends in a separator only when it is "/" itself, where another one would give
        // "//save.json".
        if (path.back() != '/') {
            path += '/';
        }
        path += relative;
    }
    return path;
}

FileStatus DataFolder::Ensure() const {
    std::lock_guard lock(mutex_);
    if (created_) {
        return FileStatus::Ok();
    }
    FileStatus status = Files::CreateFolder(root_);
    // Set on success only, so a failed creation is tried again by the next call, while later calls
    // after a success return early.
    created_ = status.ok();
    return status;
}

}  // namespace kiln
