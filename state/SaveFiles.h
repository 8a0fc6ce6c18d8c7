#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/io/FileLayer.h"
#include "engine/io/FileStatus.h"

namespace wispdeck {

// Where the save, its backups and the settings live in the data folder, and the file steps of a save.
// Every write goes through the file layer (a temporary file, flushed, renamed over the target), so the
// save file, once there, is never missing and never half written. Safe to use from the file-task
// worker: it keeps no state but the paths.
class SaveFiles {
public:
    // The most a save (and so its backup) may hold; a longer file is refused unread.
    static constexpr std::uint64_t kMaxSaveBytes = 256u << 20;

    SaveFiles() = default;
    SaveFiles(const std::string& root, std::shared_ptr<kiln::FileLayer> layer);

    const std::string& saveFile() const { return saveFile_; }
    const std::string& settingFile() const { return settingFile_; }
    const std::string& deviceIdFile() const { return deviceIdFile_; }
    const std::string& backupFolder() const { return backupFolder_; }
    const std::string& previousSaveFile(int number) const;  // 1 (newest) to 3

    // Deletes backup 3, moves 2 to 3 and 1 to 2, then copies the save to backup 1. The save itself stays
    // in place until the new text replaces it.
    kiln::FileStatus RotateBackups() const;
    // Atomically replaces the file at `path` with `text`.
    kiln::FileStatus Write(const std::string& path, std::string_view text) const;
    kiln::FileStatus DeleteSave() const;
    // Keeps a save the game refused as "rejected-<UTC time>.json" in the backup folder, beside at most
    // two older ones (the oldest go), so a person can put it back after the backups moved on.
    kiln::FileStatus KeepRejected(std::string_view text, kiln::UtcTime now,
                                  std::filesystem::path& kept) const;

    // Removes the temporaries a crash left of this folder's atomic writes, exactly those of the save, the
    // settings, the device id and the three backups, and counts them; the first failure is reported
    // after the rest were tried.
    kiln::FileStatus RemoveCrashTemporaries(int& removed) const;

    static constexpr int kRejectedKept = 3;

private:
    std::string saveFile_;
    std::string previousSave1File_;
    std::string previousSave2File_;
    std::string previousSave3File_;
    std::string settingFile_;
    std::string deviceIdFile_;
    std::string backupFolder_;
    std::shared_ptr<kiln::FileLayer> layer_;
};

}  // namespace wispdeck
