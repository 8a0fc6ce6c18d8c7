/*
 * Carries out file steps as system calls and turns a failing errno into a FileStatus, keeping no
 * state between calls. A caller takes a handle from Create, passes it to Write, Flush and Close,
 * and can then put the file in place with Rename, which also syncs the target's folder.
 */
#include "engine/io/PosixFileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kiln {

namespace {

// Makes a finished rename survive a power cut. Best effort: the rename itself already succeeded, and a
// file system that cannot sync folders still holds the new file.
void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.txt" has no parent path, so the current folder is synced.
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileStatus PosixFileLayer::Create(const std::string& path, int& handle) {
    int fd;
    do {
        // O_EXCL makes an existing path fail with EEXIST, so Create never truncates a file that is
        // already there.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot create", path);
    }
    handle = fd;
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) {
    written = 0;
    ssize_t n;
    do {
        // The system may take fewer bytes than offered: with 100 offered and 60 taken, written is
        // 60 and the status is still Ok, so the caller must send the rest.
        n = ::write(handle, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return FileStatus::FromErrno(errno, "cannot write", "file " + std::to_string(handle));
    }
    written = static_cast<std::size_t>(n);
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Flush(int handle) {
    if (::fsync(handle) != 0) {
        return FileStatus::FromErrno(errno, "cannot flush", "file " + std::to_string(handle));
    }
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Close(int handle) {
    // Never retry close(2) on EINTR: on Linux the descriptor is already gone.
    if (::close(handle) != 0 && errno != EINTR) {
        return FileStatus::FromErrno(errno, "cannot close", "file " + std::to_string(handle));
    }
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return FileStatus::FromErrno(errno, "cannot rename " + from + " to", to);
    }
    // Comes after the rename, since it is the changed folder entry that has to reach the disk.
    SyncFolderOf(to);
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return FileStatus::FromErrno(errno, "cannot remove", path);
    }
    return FileStatus::Ok();
}

}  // namespace kiln
