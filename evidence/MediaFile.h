#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileLayer.h"
#include "engine/io/FileStatus.h"

namespace wispdeck {

// The byte-level steps of the media files. A media file is written to its path plus ".tmp" and renamed
// over the target, so the temporary has a name of its own that the orphan sweep can recognise (the
// engine's atomic writer picks unique temporaries instead).
class MediaFile {
public:
    static constexpr std::string_view kTempExt = ".tmp";

    // Writes `bytes` to `path` + ".tmp" (replacing a stale one), flushes it and renames it over `path`.
    // The target is never deleted first, so until the rename it holds its old bytes. On any failure the
    // temporary is removed and the target is left as it was.
    static kiln::FileStatus Write(kiln::FileLayer& layer, const std::string& path,
                                  std::span<const std::uint8_t> bytes);

    // The whole file; a file longer than `limit` bytes is refused before anything is allocated.
    static kiln::FileStatus Read(const std::string& path, std::uint64_t limit,
                                 std::vector<std::uint8_t>& bytes);
};

}  // namespace wispdeck
