/*
 * Carries out the file steps around a save: rotating three backups, replacing or deleting files,
 * keeping refused saves and clearing temporaries after a crash. Changes to files go through the
 * file layer, directly or by way of AtomicFile, while existence checks, listings and reads use
 * Files. RotateBackups copies the current save and leaves it in place, so it has to run before
 * Write puts new text there. Refused saves share the backup folder with the numbered backups and
 * are told apart by name alone.
 */
#include "state/SaveFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "engine/io/PosixFileLayer.h"

namespace wispdeck {

namespace {

// KeepRejected uses this prefix and extension both to name new files and to find old ones to
// prune. Files kept under an earlier prefix would no longer be counted or removed if it changed.
constexpr std::string_view kRejectedPrefix = "rejected-";
constexpr std::string_view kRejectedExt = ".json";

// The span points into the text without copying it, so the text must outlive the write.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The root is given without a trailing slash, while backupFolder_ ends in one because KeepRejected
// appends bare file names to it. A null layer selects the POSIX one; the default constructor sets
// no layer, so the file steps need an object built here.
SaveFiles::SaveFiles(const std::string& root, std::shared_ptr<kiln::FileLayer> layer)
    : saveFile_(root + "/save.json"),
      previousSave1File_(root + "/Previous Saves/save1.json"),
      previousSave2File_(root + "/Previous Saves/save2.json"),
      previousSave3File_(root + "/Previous Saves/save3.json"),
      settingFile_(root + "/settings.json"),
      deviceIdFile_(root + "/device-id"),
      backupFolder_(root + "/Previous Saves/"),
      layer_(layer ? std::move(layer) : std::make_shared<kiln::PosixFileLayer>()) {}

const std::string& SaveFiles::previousSaveFile(int number) const {
    // Numbers out of range are clamped: 0 gives backup 1 and 7 gives backup 3.
    if (number <= 1) {
        return previousSave1File_;
    }
    return number == 2 ? previousSave2File_ : previousSave3File_;
}

// Works from the oldest slot down, so each rename finds its target already free. With save S and
// backups A, B, C the result is S, A, B, and C is gone. Empty slots are skipped, and the first
// failure ends the rotation.
kiln::FileStatus SaveFiles::RotateBackups() const {
    if (kiln::FileStatus status = kiln::Files::CreateFolder(backupFolder_); !status) {
        return status;
    }
    if (kiln::Files::Exists(previousSave3File_)) {
        if (kiln::FileStatus status = layer_->Remove(previousSave3File_); !status) {
            return status;
        }
    }
    if (kiln::Files::Exists(previousSave2File_)) {
        if (kiln::FileStatus status = layer_->Rename(previousSave2File_, previousSave3File_); !status) {
            return status;
        }
    }
    if (kiln::Files::Exists(previousSave1File_)) {
        if (kiln::FileStatus status = layer_->Rename(previousSave1File_, previousSave2File_); !status) {
            return status;
        }
    }
    if (!kiln::Files::Exists(saveFile_)) {
        // The copy below would sync the folder after its own rename; without it the moves need one.
        return layer_->SyncFolder(backupFolder_);
    }
    std::vector<std::uint8_t> bytes;
    // The size limit bounds the memory this copy can take, as the whole save is held at once.
    if (kiln::FileStatus status = kiln::Files::ReadBytes(saveFile_, bytes, kMaxSaveBytes); !status) {
        return status;
    }
    return kiln::AtomicFile::Write(previousSave1File_, bytes, *layer_);
}

kiln::FileStatus SaveFiles::Write(const std::string& path, std::string_view text) const {
    return kiln::AtomicFile::Write(path, Bytes(text), *layer_);
}

kiln::FileStatus SaveFiles::DeleteSave() const {
    if (!kiln::Files::Exists(saveFile_)) {
        // The copy below would sync the folder after its own rename; without it the moves need one.
        return layer_->SyncFolder(backupFolder_);
    }
    // Only the current save goes; the numbered backups and the settings stay.
    return layer_->Remove(saveFile_);
}

// The new copy is written before older ones are pruned, so a failed write costs none of them. A
// failure to list or prune is still returned, although the new copy is then already on disk.
kiln::FileStatus SaveFiles::KeepRejected(std::string_view text, kiln::UtcTime now,
                                         std::filesystem::path& kept) const {
    if (kiln::FileStatus status = kiln::Files::CreateFolder(backupFolder_); !status) {
        return status;
    }
    // "20260101T120000Z": the UTC time, in names that sort as the times do.
    const std::string name =
        std::string(kRejectedPrefix) + kiln::FileNames::Stamp(now.time_since_epoch(), 'T') + "Z";
    // Two refusals within a second keep both.
    const auto candidate = [&](int n) {
        // The first name tried is plain, such as "rejected-20260101T120000Z.json"; if it is taken,
        // the next ends in "Z-1.json".
        return std::filesystem::path(backupFolder_) /
               (n == 0 ? name + std::string(kRejectedExt) : fmt::format("{}-{}{}", name, n, kRejectedExt));
    };
    if (kiln::FileStatus status = kiln::AtomicFile::WriteNew(candidate, 100, Bytes(text), *layer_,
                                                             kiln::AtomicFile::Temporary::Unique, kept);
        !status) {
        return status;
    }
    std::vector<std::string> names;
    if (kiln::FileStatus status = kiln::Files::ListFolder(backupFolder_, names, kiln::FolderListing::Files);
        !status) {
        return status;
    }
    // Drops the numbered backups and anything else in the folder from the list, so pruning cannot
    // reach them.
    std::erase_if(names, [](const std::string& file) {
        return !file.starts_with(kRejectedPrefix) || !file.ends_with(kRejectedExt);
    });
    std::sort(names.begin(), names.end());
    // Adding on the left avoids an unsigned subtraction that would wrap with fewer than three
    // names. With five names, indexes 0 and 1 are removed and three remain.
    for (std::size_t i = 0; i + kRejectedKept < names.size(); ++i) {
        if (kiln::FileStatus status = layer_->Remove(backupFolder_ + names[i]); !status) {
            return status;
        }
    }
    return kiln::FileStatus::Ok();
}

kiln::FileStatus SaveFiles::RemoveCrashTemporaries(int& removed) const {
    removed = 0;
    kiln::FileStatus first;
    // Grouped by folder, because each group is listed once through the parent of its first entry;
    // a new target must join the group of its own folder.
    const std::vector<std::vector<std::filesystem::path>> places = {
        {saveFile_, settingFile_, deviceIdFile_},
        {previousSave1File_, previousSave2File_, previousSave3File_},
    };
    for (const std::vector<std::filesystem::path>& targets : places) {
        const std::filesystem::path folder = targets.front().parent_path();
        std::vector<std::string> names;
        // A folder that does not exist yet, as before the first backup, holds no temporaries and
        // is no failure.
        if (!kiln::Files::IsFolder(folder)) {
            continue;
        }
        if (kiln::FileStatus status = kiln::Files::ListFolder(folder, names, kiln::FolderListing::Files);
            !status) {
            // A status converts to true on success, so this stores a failure only while none has
            // been recorded.
            first = first ? status : first;
            continue;
        }
        for (const std::string& name : names) {
            // The match is by name alone and cannot tell a leftover from the temporary of a write
            // still under way, so this belongs before any writing starts.
            const bool crashLeft = std::any_of(targets.begin(), targets.end(), [&](const auto& target) {
                return kiln::AtomicFile::IsTemporaryOf(name, target.filename().string());
            });
            if (!crashLeft) {
                continue;
            }
            if (kiln::FileStatus status = layer_->Remove((folder / name).string()); status) {
                ++removed;
            } else if (first) {
                first = status;
            }
        }
    }
    return first;
}

}  // namespace wispdeck
