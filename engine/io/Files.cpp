/*
 * Turns filesystem and POSIX calls into whole-file operations that answer with a FileStatus. Both
 * readers go through one template, which opens, checks and reads the file through a single
 * descriptor and hands over the data only once it is complete. The path operations use the
 * std::filesystem overloads that fill an error code, and wrap a failure as text naming the action
 * and the path. Writes are passed on to AtomicFile. No state is kept between calls.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/io/AtomicFile.h"

namespace kiln {

namespace {

namespace fs = std::filesystem;

// Listing a missing folder "saves" gives code 2 (ENOENT) and "cannot list saves: No such file or
// directory". A zero value becomes -1, so the code still marks a failure.
FileStatus FromErrorCode(const std::error_code& error, std::string_view what, const fs::path& path) {
    return FileStatus{error.value() == 0 ? -1 : error.value(),
                      std::string(what) + ' ' + path.string() + ": " + error.message()};
}

FileStatus TooLarge(const std::string& name, std::uint64_t maxBytes) {
    return FileStatus{EFBIG, name + " is larger than " + std::to_string(maxBytes) + " bytes"};
}

template <class Buffer>
FileStatus ReadWhole(const fs::path& path, Buffer& out, std::uint64_t maxBytes) {
    const std::string name = path.string();
    int fd;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come; a regular file ignores it.
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot open", name);
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the kind and size belong to the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return FileStatus::FromErrno(error, "cannot read", name);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileStatus{S_ISDIR(info.st_mode) ? EISDIR : EINVAL, name + " is not a regular file"};
    }
    // A file of exactly maxBytes passes. The size only refuses early and sizes the buffer; the
    // loop below enforces the limit again on the bytes that really arrive.
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return TooLarge(name, maxBytes);
    }
    Buffer data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return FileStatus::FromErrno(error, "cannot read", name);
        }
        if (n == 0) {
            break;
        }
        // The file may grow while it is read.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return TooLarge(name, maxBytes);
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    // Reached only at end of file, so every failure above leaves the caller's buffer as it was.
    out = std::move(data);
    return FileStatus::Ok();
}

}  // namespace

// A path that cannot be examined, say for lack of permission on a parent folder, counts as absent.
bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

FileStatus Files::Delete(const fs::path& path) {
    std::error_code error;
    // Reports no error when nothing is there. A symbolic link is removed itself, not its target.
    fs::remove(path, error);
    if (error) {
        return FromErrorCode(error, "cannot delete", path);
    }
    return FileStatus::Ok();
}

FileStatus Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // Fails between different file systems, since a rename does not copy.
    fs::rename(from, to, error);
    if (error) {
        return FromErrorCode(error, "cannot move " + from.string() + " to", to);
    }
    return FileStatus::Ok();
}

FileStatus Files::CreateFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        return FromErrorCode(error, "cannot create folder", path);
    }
    if (!fs::is_directory(path, error)) {
        return FileStatus::Failure("cannot create folder " + path.string() + ": a file is in the way");
    }
    return FileStatus::Ok();
}

FileStatus Files::ListFolder(const fs::path& path, std::vector<std::string>& names, FolderListing which) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) {
        return FromErrorCode(error, "cannot list", path);
    }
    std::vector<std::string> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            return FromErrorCode(error, "cannot list", path);
        }
        // Kept apart from the listing's own error, so one entry of unknown kind does not end the
        // listing. Such an entry is left out of Files and Folders but stays in All, as do pipes
        // and sockets.
        std::error_code kindError;
        bool folder = it->is_directory(kindError);
        if (which == FolderListing::Files && (folder || !it->is_regular_file(kindError))) {
            continue;
        }
        if (which == FolderListing::Folders && !folder) {
            continue;
        }
        found.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop without
    // running its body. Without this check a partial list would pass as success.
    if (error) {
        return FromErrorCode(error, "cannot list", path);
    }
    std::sort(found.begin(), found.end());
    names = std::move(found);
    return FileStatus::Ok();
}

FileStatus Files::ReadText(const fs::path& path, std::string& text, std::uint64_t maxBytes) {
    FileStatus status = ReadWhole(path, text, maxBytes);
    // The mark is removed after reading, so its 3 bytes count towards maxBytes: with a limit of
    // 10, a mark plus 8 bytes of text is refused. On failure the text is still the caller's old
    // value and must not be trimmed.
    if (status.ok() && text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return status;
}

FileStatus Files::ReadBytes(const fs::path& path, std::vector<std::uint8_t>& bytes, std::uint64_t maxBytes) {
    return ReadWhole(path, bytes, maxBytes);
}

FileStatus Files::WriteText(const fs::path& path, std::string_view text) {
    return AtomicFile::Write(path, text);
}

FileStatus Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return AtomicFile::Write(path, bytes);
}

}  // namespace kiln
