/*
 * Wraps std::filesystem and POSIX reads so that a system failure comes back as a value. Queries
 * and folder operations use the error_code overloads, reads share ReadWhole, and writes go through
 * AtomicFile. Reads and listings are collected in a local and moved out at the end, so a failed
 * one leaves the caller's buffer as it was.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/io/AtomicFile.h"

namespace kiln {

namespace {

namespace fs = std::filesystem;

// Gives the same layout as FileStatus::FromErrno, but takes the text from the error's own
// category.
FileStatus FromErrorCode(const std::error_code& error, std::string_view what, const fs::path& path) {
    return FileStatus{error.value() == 0 ? -1 : error.value(),
                      std::string(what) + ' ' + path.string() + ": " + error.message()};
}

template <class Buffer>
FileStatus ReadWhole(const fs::path& path, Buffer& out) {
    const std::string name = path.string();
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from leaking into a program started by another thread
        // during the read.
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot open", name);
    }
    Buffer data;
    struct stat info {};
    // The size only saves reallocations. Some special files report 0 and a file can grow
    // meanwhile, so the loop below reads until read returns 0.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        data.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            return FileStatus::FromErrno(error, "cannot read", name);
        }
        if (n == 0) {
            break;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    out = std::move(data);
    return FileStatus::Ok();
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    // An error, such as a parent folder that may not be searched, gives false, as in the two
    // queries below.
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
    // The returned bool is ignored: it is false without an error when nothing was there, which
    // counts as success.
    fs::remove(path, error);
    if (error) {
        return FromErrorCode(error, "cannot delete", path);
    }
    return FileStatus::Ok();
}

FileStatus Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        // The source goes into the operation's text, so moving a to b reads "cannot move a to b: "
        // and the reason.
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
    // create_directories need not report a plain file at the path as an error, so the result is
    // checked.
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
        std::error_code kindError;
        bool folder = it->is_directory(kindError);
        // Entries that are neither file nor folder, such as sockets or dangling links, appear only
        // under All. The kind is that of a link's target.
        if (which == FolderListing::Files && (folder || !it->is_regular_file(kindError))) {
            continue;
        }
        if (which == FolderListing::Folders && !folder) {
            continue;
        }
        found.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, which leaves the loop before
    // its own check runs; without this test a partial listing would pass as complete.
    if (error) {
        return FromErrorCode(error, "cannot list", path);
    }
    std::sort(found.begin(), found.end());
    names = std::move(found);
    return FileStatus::Ok();
}

FileStatus Files::ReadText(const fs::path& path, std::string& text) {
    FileStatus status = ReadWhole(path, text);
    // Only text loses the mark; ReadBytes returns the file's bytes unchanged.
    if (status.ok() && text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return status;
}

FileStatus Files::ReadBytes(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    return ReadWhole(path, bytes);
}

FileStatus Files::WriteText(const fs::path& path, std::string_view text) {
    return AtomicFile::Write(path, text);
}

FileStatus Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return AtomicFile::Write(path, bytes);
}

}  // namespace kiln
