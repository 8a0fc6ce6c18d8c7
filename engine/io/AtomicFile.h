#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/io/FileLayer.h"
#include "engine/io/FileStatus.h"

namespace kiln {

// Whole-file writes that never leave a half-written target: the bytes go to a temporary file in the
// target's folder, are flushed to the device, and the temporary is renamed over the target. On any
// failure the temporary is removed and the old target, if any, is left as it was.
class AtomicFile {
public:
    // Temporaries are named "<target name>.<unique>.tmp", so a sweep that removes ".tmp" files also
    // removes what a crash left behind.
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    static FileStatus Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    static FileStatus Write(const std::filesystem::path& target, std::string_view text);
    static FileStatus Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            FileLayer& layer);

    static bool IsTemporaryName(std::string_view fileName);
};

}  // namespace kiln
