/*
 * Saves a whole file by building it under a temporary name and then moving it into place. Both
 * public write paths go through WriteTemporary, which creates, fills, flushes and closes the
 * temporary, and after that they differ only in the move: Write replaces the target, while
 * WriteNew tries one free name after another. The folder is synced last, once the new name exists.
 * A failed step stops the sequence, and its status comes back with the target's path in the
 * message. The two name checks at the end recognise leftovers by the naming scheme used here, so
 * the two must change together.
 */
#include "engine/io/AtomicFile.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/io/PosixFileLayer.h"

namespace kiln {

namespace {

// With process id 812 and counter 3, "saves/a.json" becomes "saves/a.json.812-3.tmp",
// "saves/.a.json.812-3.tmp" when Hidden, or "saves/a.json.tmp" when Fixed. Staying in the target's
// folder keeps the later rename within one directory.
std::string TemporaryPathFor(const std::filesystem::path& target, AtomicFile::Temporary temporary) {
    std::string name = target.filename().string();
    if (temporary != AtomicFile::Temporary::Fixed) {
        // Unique across threads of this process and across processes writing the same folder.
        static std::atomic<unsigned> counter{0};
        // The longest result needs 33 bytes: a dot, 20 characters for a 64-bit long, a dash, 10
        // digits and the terminator.
        char unique[40];
        std::snprintf(unique, sizeof unique, ".%ld-%u", static_cast<long>(::getpid()), counter.fetch_add(1));
        name += unique;
    }
    if (temporary == AtomicFile::Temporary::Hidden) {
        name.insert(0, 1, '.');
    }
    name += AtomicFile::kTemporarySuffix;
    return (target.parent_path() / name).string();
}

FileStatus CreateTemporary(const std::filesystem::path& target, AtomicFile::Temporary temporary,
                           FileLayer& layer, std::string& path, int& handle) {
    path = TemporaryPathFor(target, temporary);
    FileStatus status = layer.Create(path, handle);
    if (temporary == AtomicFile::Temporary::Fixed) {
        if (status.code == EEXIST) {
            // Left by a write that died half way; nothing else writes this name.
            if (status = layer.Remove(path); status) {
                status = layer.Create(path, handle);
            }
        }
        return status;
    }
    // A name collision can only come from a stale file of an earlier process with the same pid.
    for (int attempt = 1; attempt < 8 && status.code == EEXIST; ++attempt) {
        path = TemporaryPathFor(target, temporary);
        status = layer.Create(path, handle);
    }
    return status;
}

// Copes with short writes: if 4 of 10 bytes go out, the next round offers the remaining 6. Empty
// input succeeds without a write, which leaves an empty file.
FileStatus WriteAll(FileLayer& layer, int handle, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        std::size_t written = 0;
        FileStatus status = layer.Write(handle, bytes, written);
        if (!status.ok()) {
            return status;
        }
        // Zero progress would loop forever, and a count above the span's size would make subspan
        // undefined.
        if (written == 0 || written > bytes.size()) {
            return FileStatus::Failure("write made no progress");
        }
        bytes = bytes.subspan(written);
    }
    return FileStatus::Ok();
}

// The bytes in a flushed and closed temporary beside `target`; on failure nothing is left of it.
FileStatus WriteTemporary(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                          FileLayer& layer, AtomicFile::Temporary temporary, std::string& path) {
    // WriteNew with a count of zero also ends here, since it passes an empty path.
    if (target.empty() || !target.has_filename()) {
        return FileStatus::Failure("cannot write a file without a name: '" + target.string() + "'");
    }
    int handle = -1;
    FileStatus status = CreateTemporary(target, temporary, layer, path, handle);
    if (!status.ok()) {
        return status;
    }
    status = WriteAll(layer, handle, bytes);
    // The flush has to come before the caller's rename, or a power cut could leave the final name
    // on incomplete data.
    if (status.ok()) {
        status = layer.Flush(handle);
    }
    // Close even after a failure so the descriptor never leaks; the first failure is the one reported.
    FileStatus closed = layer.Close(handle);
    if (status.ok()) {
        status = closed;
    }
    if (!status.ok()) {
        layer.Remove(path);
    }
    return status;
}

// A bare name such as "save.json" has an empty parent path, which stands for the current
// directory.
std::string FolderOf(const std::filesystem::path& target) {
    std::string folder = target.parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

FileStatus Named(FileStatus status, const std::filesystem::path& target) {
    if (!status.ok()) {
        status.message = "cannot save " + target.string() + ": " + status.message;
    }
    return status;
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
                             FileLayer& layer, Temporary temporary) {
    std::string path;
    FileStatus status = WriteTemporary(target, bytes, layer, temporary, path);
    if (!status.ok()) {
        return Named(status, target);
    }
    status = layer.Rename(path, target.string());
    if (!status.ok()) {
        // The result of the removal is dropped so that the rename's error is the one reported.
        layer.Remove(path);
        return Named(status, target);
    }
    // Without it a power cut could bring back the old file, or none.
    return Named(layer.SyncFolder(FolderOf(target)), target);
}

// The bytes are written once, beside candidate(0), and that same temporary is offered to each name
// in turn. Candidates should therefore share one folder, and candidate(0) is asked for twice.
FileStatus AtomicFile::WriteNew(const Candidate& candidate, int count, std::span<const std::uint8_t> bytes,
                                FileLayer& layer, Temporary temporary, std::filesystem::path& saved) {
    const std::filesystem::path first = count > 0 ? candidate(0) : std::filesystem::path();
    std::string path;
    FileStatus status = WriteTemporary(first, bytes, layer, temporary, path);
    if (!status.ok()) {
        return Named(status, first);
    }
    for (int n = 0; n < count; ++n) {
        const std::filesystem::path target = candidate(n);
        status = layer.RenameNoReplace(path, target.string());
        // Only a taken name moves on to the next candidate; any other error would end the search.
        if (status.code == EEXIST) {
            continue;
        }
        if (!status.ok()) {
            layer.Remove(path);
            return Named(status, target);
        }
        // Set before the sync, so a caller that gets a sync failure still learns where the file
        // is.
        saved = target;
        return Named(layer.SyncFolder(FolderOf(target)), target);
    }
    layer.Remove(path);
    return Named(FileStatus::Failure("every one of its " + std::to_string(count) + " names is taken"), first);
}

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    return fileName.size() > kTemporarySuffix.size() && fileName.ends_with(kTemporarySuffix);
}

bool AtomicFile::IsTemporaryOf(std::string_view fileName, std::string_view targetName) {
    // The 4 is the shortest middle part, as in ".1-2". It also keeps prefix and suffix from
    // overlapping, so front() below has a character to read.
    if (!fileName.starts_with(targetName) || !fileName.ends_with(kTemporarySuffix) ||
        fileName.size() < targetName.size() + kTemporarySuffix.size() + 4) {
        return false;
    }
    std::string_view unique = fileName.substr(targetName.size());
    unique.remove_suffix(kTemporarySuffix.size());
    if (unique.front() != '.') {
        return false;
    }
    unique.remove_prefix(1);
    const std::size_t dash = unique.find('-');
    auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The split is at the first dash, so "1-2-3" fails because "2-3" is not all digits.
    return dash != std::string_view::npos && digits(unique.substr(0, dash)) &&
           digits(unique.substr(dash + 1));
}

}  // namespace kiln
