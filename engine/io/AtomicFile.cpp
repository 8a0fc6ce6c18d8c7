/*
 * Saves a file by filling a temporary beside the target and renaming it into place. The public
 * overloads without a layer use the POSIX one and end in the same Write, which runs create, write,
 * flush, close and rename in that order. Each step needs the success of those before it, except
 * the close, which follows every successful create.
 */
#include "engine/io/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "engine/io/PosixFileLayer.h"

namespace kiln {

namespace {

// For target "save.json", process 120 and a counter at 0 this gives "save.json.120-0.tmp". Staying
// in the target's folder keeps the rename within one directory.
std::string TemporaryPathFor(const std::filesystem::path& target) {
    // Unique across threads of this process and across processes writing the same folder.
    static std::atomic<unsigned> counter{0};
    char unique[40];
    std::snprintf(unique, sizeof unique, ".%ld-%u", static_cast<long>(::getpid()), counter.fetch_add(1));
    std::string path = target.string();
    path += unique;
    path += AtomicFile::kTemporarySuffix;
    return path;
}

FileStatus CreateTemporary(const std::filesystem::path& target, FileLayer& layer, std::string& path,
                           int& handle) {
    // A name collision can only come from a stale file of an earlier process with the same pid.
    FileStatus status;
    // Each attempt takes a new counter value and so a new name. Errors other than EEXIST return at
    // once, since another name would not help.
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = TemporaryPathFor(target);
        status = layer.Create(path, handle);
        if (status.ok() || status.code != EEXIST) {
            return status;
        }
    }
    return status;
}

FileStatus WriteAll(FileLayer& layer, int handle, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        std::size_t written = 0;
        FileStatus status = layer.Write(handle, bytes, written);
        if (!status.ok()) {
            return status;
        }
        // A count of zero would repeat this loop forever, and one above the remaining size would
        // put subspan out of range. A short write is fine: 5 of 12 bytes leaves 7 for the next
        // round.
        if (written == 0 || written > bytes.size()) {
            return FileStatus::Failure("write made no progress");
        }
        bytes = bytes.subspan(written);
    }
    return FileStatus::Ok();
}

}  // namespace

FileStatus AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    PosixFileLayer layer;
    return Write(target, bytes, layer);
}

FileStatus AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    PosixFileLayer layer;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return Write(target, std::span<const std::uint8_t>(data, text.size()), layer);
}

FileStatus AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             FileLayer& layer) {
    if (target.empty() || !target.has_filename()) {
        return FileStatus::Failure("cannot write a file without a name: '" + target.string() + "'");
    }
    std::string temporary;
    int handle = -1;
    FileStatus status = CreateTemporary(target, layer, temporary, handle);
    if (!status.ok()) {
        return status;
    }
    status = WriteAll(layer, handle, bytes);
    if (status.ok()) {
        // The flush has to come before the rename, or a crash could leave the target's name on
        // data that never reached the device.
        status = layer.Flush(handle);
    }
    // Close even after a failure so the descriptor never leaks; the first failure is the one reported.
    FileStatus closed = layer.Close(handle);
    if (status.ok()) {
        status = closed;
    }
    if (status.ok()) {
        status = layer.Rename(temporary, target.string());
    }
    if (!status.ok()) {
        // The result of the removal is ignored so that the message still tells why the save
        // failed.
        layer.Remove(temporary);
        status.message = "cannot save " + target.string() + ": " + status.message;
    }
    return status;
}

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    // A name that is only the suffix has no target part and does not count as a temporary.
    return fileName.size() > kTemporarySuffix.size() && fileName.ends_with(kTemporarySuffix);
}

}  // namespace kiln
