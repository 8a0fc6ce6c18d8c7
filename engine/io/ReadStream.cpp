/*
 * Reads a file by position through a descriptor that the stream alone owns. Open must succeed
 * before Seek or Read, which otherwise report a failure. The offset lives in position_ and moves
 * only when a Seek or a whole Read succeeds. Moving a stream hands over descriptor and offset and
 * leaves the source closed, so one descriptor is never closed twice.
 */
#include "engine/io/ReadStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kiln {

ReadStream::~ReadStream() {
    Close();
}

ReadStream::ReadStream(ReadStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      position_(std::exchange(other.position_, 0)),
      path_(std::move(other.path_)) {}

ReadStream& ReadStream::operator=(ReadStream&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak if it were overwritten without being closed.
        Close();
        fd_ = std::exchange(other.fd_, -1);
        position_ = std::exchange(other.position_, 0);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileStatus ReadStream::Open(const std::filesystem::path& path) {
    // Closing first means that a failed Open leaves the stream closed, not on the previous file.
    Close();
    std::string name = path.string();
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot open", name);
    }
    struct stat info {};
    // open(2) accepts a folder for reading, and the error would otherwise surface only at the
    // first read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileStatus::FromErrno(EISDIR, "cannot open", name);
    }
    fd_ = fd;
    position_ = 0;
    path_ = std::move(name);
    return FileStatus::Ok();
}

FileStatus ReadStream::Seek(std::uint64_t offset) {
    if (!isOpen()) {
        return FileStatus::Failure("cannot seek: no file is open");
    }
    // Asks for the size anew, so a file that has grown since Open can be sought up to its new end.
    if (offset > size()) {
        return FileStatus::Failure("cannot seek " + path_ + " to " + std::to_string(offset) +
                                   ": the file has " + std::to_string(size()) + " bytes");
    }
    position_ = offset;
    return FileStatus::Ok();
}

// With 120 bytes in the file, a read of 50 at offset 100 gets 20, then 0, and fails. The position
// stays 100, but the first 20 bytes of the buffer have been overwritten. An empty buffer succeeds
// at once.
FileStatus ReadStream::Read(std::span<std::uint8_t> buffer) {
    if (!isOpen()) {
        return FileStatus::Failure("cannot read: no file is open");
    }
    // pread keeps the offset here rather than in the descriptor, so a failed read leaves it unchanged.
    std::size_t got = 0;
    while (got < buffer.size()) {
        ssize_t n =
            ::pread(fd_, buffer.data() + got, buffer.size() - got, static_cast<off_t>(position_ + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FileStatus::FromErrno(errno, "cannot read", path_);
        }
        // At least one byte was still asked for, so 0 can only mean the end of the file.
        if (n == 0) {
            return FileStatus::Failure("cannot read " + path_ + ": " + std::to_string(buffer.size()) +
                                       " bytes wanted at offset " + std::to_string(position_) +
                                       ", the file ends after " + std::to_string(got));
        }
        got += static_cast<std::size_t>(n);
    }
    position_ += got;
    return FileStatus::Ok();
}

// A failing fstat also gives 0, after which Seek accepts no offset but 0.
std::uint64_t ReadStream::size() const {
    struct stat info {};
    if (!isOpen() || ::fstat(fd_, &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

void ReadStream::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    position_ = 0;
}

}  // namespace kiln
