#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileStatus.h"

namespace wispdeck {

// The byte-level steps of the media files. A media file is written by the engine's atomic writer with
// the fixed temporary name path + ".tmp" (one writer, the main thread), which the orphan sweep removes
// whatever its id; the target is never deleted first, so until the rename it holds its old bytes.
class MediaFile {
public:
    static constexpr std::string_view kTempExt = kiln::AtomicFile::kTemporarySuffix;
    static constexpr kiln::AtomicFile::Temporary kTemporary = kiln::AtomicFile::Temporary::Fixed;

    // The whole file; a file longer than `limit` bytes is refused before anything is allocated.
    static kiln::FileStatus Read(const std::string& path, std::uint64_t limit,
                                 std::vector<std::uint8_t>& bytes);
};

}  // namespace wispdeck
