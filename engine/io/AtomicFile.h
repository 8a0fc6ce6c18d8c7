#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "engine/io/FileLayer.h"
#include "engine/io/FileStatus.h"

namespace kiln {

// Whole-file writes that never leave a half-written target: the bytes go to a temporary file in the
// target's folder, are flushed to the device, the temporary is renamed to the target and the folder is
// synced. Every step goes through the file layer and is checked; on any failure the temporary is removed,
// the first failure is reported and the old target, if any, is left as it was (a failure of the folder
// sync alone comes after the new file is in place). This is the one way kiln and the game write a file.
class AtomicFile {
public:
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    // How the temporary beside the target is named. Every form ends in ".tmp", so whoever owns the folder
    // can recognise and remove what a crash left behind.
    enum class Temporary {
        Unique,  // "<name>.<pid>-<n>.tmp": writers in several threads or processes never meet
        Hidden,  // ".<name>.<pid>-<n>.tmp": unique, and out of sight of a person browsing the folder
        Fixed,   // "<name>.tmp", replacing a stale one: for a folder with one writer
    };

    // Gives the n-th name to try (from 0) for a file that must not replace another.
    using Candidate = std::function<std::filesystem::path(int n)>;

    static FileStatus Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    static FileStatus Write(const std::filesystem::path& target, std::string_view text);
    static FileStatus Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            FileLayer& layer, Temporary temporary = Temporary::Unique);
    // Writes `bytes` under the first of `candidate(0)` to `candidate(count - 1)` that no file holds, and
    // never replaces a file, even one that appears while the bytes are written. `saved` is the name used.
    static FileStatus WriteNew(const Candidate& candidate, int count, std::span<const std::uint8_t> bytes,
                               FileLayer& layer, Temporary temporary, std::filesystem::path& saved);

    static bool IsTemporaryName(std::string_view fileName);
    // Whether `fileName` is a unique temporary of a file named `targetName`: exactly
    // "<targetName>.<digits>-<digits>.tmp".
    static bool IsTemporaryOf(std::string_view fileName, std::string_view targetName);
};

}  // namespace kiln
