/*
 * Writes a media file through a temporary beside it, and reads one back whole. A write creates,
 * fills, flushes and closes the temporary, and the rename follows only when all of these
 * succeeded. The first failure ends the sequence and is the status the caller gets.
 */
#include "evidence/MediaFile.h"

#include <cerrno>
#include <string>

#include "engine/io/ReadStream.h"

namespace wispdeck {

namespace {

kiln::FileStatus WriteAll(kiln::FileLayer& layer, int handle, std::span<const std::uint8_t> bytes) {
    // The layer may take only part of the bytes, so the rest is offered again; empty input
    // succeeds without a write.
    while (!bytes.empty()) {
        std::size_t written = 0;
        if (kiln::FileStatus status = layer.Write(handle, bytes, written); !status) {
            return status;
        }
        // Zero progress would loop forever, and a count above the span's size would break
        // subspan's precondition.
        if (written == 0 || written > bytes.size()) {
            return kiln::FileStatus::Failure("the write made no progress");
        }
        bytes = bytes.subspan(written);
    }
    return kiln::FileStatus::Ok();
}

kiln::FileStatus WriteTemporary(kiln::FileLayer& layer, const std::string& temporary,
                                std::span<const std::uint8_t> bytes) {
    int handle = -1;
    kiln::FileStatus status = layer.Create(temporary, handle);
    // Only a name already taken is retried, and only once; a failed removal becomes the status
    // returned.
    if (!status && status.code == EEXIST) {
        // Left by a write that died half way; nothing else writes media.
        if (status = layer.Remove(temporary); status) {
            status = layer.Create(temporary, handle);
        }
    }
    if (!status) {
        return status;
    }
    status = WriteAll(layer, handle, bytes);
    if (status) {
        status = layer.Flush(handle);
    }
    // Closed after a failure too, so the descriptor never leaks; the first failure is the one reported.
    kiln::FileStatus closed = layer.Close(handle);
    return status ? closed : status;
}

}  // namespace

kiln::FileStatus MediaFile::Write(kiln::FileLayer& layer, const std::string& path,
                                  std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + std::string(kTempExt);
    kiln::FileStatus status = WriteTemporary(layer, temporary, bytes);
    if (status) {
        status = layer.Rename(temporary, path);
    }
    // The removal's own status is dropped, so the caller still sees what failed first.
    if (!status) {
        layer.Remove(temporary);
    }
    return status;
}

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
    // Handed over only after a complete read, so a failure leaves the caller's vector untouched.
    bytes = std::move(read);
    return kiln::FileStatus::Ok();
}

}  // namespace wispdeck
