#include "engine/io/PosixFileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kiln {

FileStatus PosixFileLayer::Create(const std::string& path, int& handle) {
    int fd;
    do {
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
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return FileStatus::Ok();
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return FileStatus::FromErrno(errno, "cannot rename " + from + " to", to);
    }
    // A file system without an atomic no-replace rename: a hard link fails just the same way when the
    // name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return FileStatus::FromErrno(errno, "cannot link " + from + " to", to);
    }
    // The file is whole under its new name whatever happens next; an old name left behind is a second
    // way to the same bytes, which the folder's owner sweeps as a temporary.
    ::unlink(from.c_str());
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::SyncFolder(const std::string& folder) {
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot open the folder", folder);
    }
    // EINVAL: a file system that cannot sync a folder keeps its names by rules of its own.
    const int failure = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (failure != 0) {
        return FileStatus::FromErrno(failure, "cannot sync the folder", folder);
    }
    return FileStatus::Ok();
}

FileStatus PosixFileLayer::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return FileStatus::FromErrno(errno, "cannot remove", path);
    }
    return FileStatus::Ok();
}

}  // namespace kiln
