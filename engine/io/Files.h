#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileStatus.h"

namespace kiln {

enum class FolderListing { All, Files, Folders };

// Whole-file operations. None of them throws: each reports through its status.
class Files {
public:
    // A file or folder exists at the path.
    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);

    // Deletes a file or an empty folder. Nothing at the path is success: the goal already holds.
    static FileStatus Delete(const std::filesystem::path& path);
    // Renames, replacing a file at `to`.
    static FileStatus Move(const std::filesystem::path& from, const std::filesystem::path& to);
    // Creates the folder and its missing parents; an existing folder is success.
    static FileStatus CreateFolder(const std::filesystem::path& path);
    // The entry names directly in a folder, sorted by byte value so runs are reproducible.
    static FileStatus ListFolder(const std::filesystem::path& path, std::vector<std::string>& names,
                                 FolderListing which = FolderListing::All);

    // The whole file as text, a leading UTF-8 byte order mark removed. Only a regular file is read, and
    // only up to `maxBytes`: a device, a pipe or a folder fails at once instead of blocking or running
    // on without end, and a longer file fails without being read. The caller names the most it expects.
    static FileStatus ReadText(const std::filesystem::path& path, std::string& text, std::uint64_t maxBytes);
    static FileStatus ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                                std::uint64_t maxBytes);

    // Atomic whole-file writes (see AtomicFile): the target is either the old file or the new one.
    static FileStatus WriteText(const std::filesystem::path& path, std::string_view text);
    static FileStatus WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace kiln
