/*
 * Loads a whole file into memory under a caller-given size cap and hands any failure back as a
 * status, leaving the reporting to the caller.
 */
#include "evidence/MediaFile.h"

#include <string>

#include "engine/io/ReadStream.h"

namespace wispdeck {

kiln::FileStatus MediaFile::Read(const std::string& path, std::uint64_t limit,
                                 std::vector<std::uint8_t>& bytes) {
    kiln::ReadStream stream;
    if (kiln::FileStatus status = stream.Open(path); !status) {
        return status;
    }
    const std::uint64_t size = stream.size();
    if (size > limit) {
        return kiln::FileStatus::Failure("the file has " + std::to_string(size) + " bytes, more than the " +
                                         std::to_string(limit) + " it may hold");
    }
    std::vector<std::uint8_t> read(static_cast<std::size_t>(size));
    if (kiln::FileStatus status = stream.Read(read); !status) {
        return status;
    }
    // The caller's vector is replaced only once the read has succeeded, so each failed return
    // above leaves its old contents in place.
    bytes = std::move(read);
    return kiln::FileStatus::Ok();
}

}  // namespace wispdeck
