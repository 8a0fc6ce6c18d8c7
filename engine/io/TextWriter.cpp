/*
 * Gathers text in a string and sends it to a descriptor on Flush, with fd_ at -1 meaning closed.
 * Open, move assignment and the destructor go through Close, which flushes first, so held text is
 * offered to the old file before its descriptor is given up.
 */
#include "engine/io/TextWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kiln {

TextWriter::~TextWriter() {
    Close();
}

// The source is left at -1, so just one of the two writers closes the descriptor.
TextWriter::TextWriter(TextWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), buffer_(std::move(other.buffer_)), path_(std::move(other.path_)) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        buffer_ = std::move(other.buffer_);
        path_ = std::move(other.path_);
    }
    return *this;
}

FileStatus TextWriter::Open(const std::filesystem::path& path) {
    Close();
    std::string name = path.string();
    int fd;
    do {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FileStatus::FromErrno(errno, "cannot create", name);
    }
    // The mode given to open(2) is narrowed by the umask; others must be able to read this file. A device
    // or a pipe keeps its own mode.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(fd, 0644);
    }
    fd_ = fd;
    buffer_.clear();
    path_ = std::move(name);
    return FileStatus::Ok();
}

void TextWriter::Write(std::string_view text) {
    if (isOpen()) {
        buffer_ += text;
    }
}

void TextWriter::WriteLine(std::string_view text) {
    if (isOpen()) {
        buffer_ += text;
        buffer_ += '\n';
    }
}

FileStatus TextWriter::Flush() {
    if (!isOpen()) {
        return FileStatus::Failure("cannot flush: no file is open");
    }
    std::size_t done = 0;
    FileStatus status;
    while (done < buffer_.size()) {
        // A write may be partial: with 10 bytes held and 4 taken, done becomes 4 and the next
        // round offers the last 6.
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of zero sets no errno, so EIO is reported; looping on it might never end.
        if (n <= 0) {
            status = FileStatus::FromErrno(n < 0 ? errno : EIO, "cannot write", path_);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Drops just what was written, so a later Flush does not write those bytes twice.
    buffer_.erase(0, done);
    return status;
}

FileStatus TextWriter::Close() {
    if (!isOpen()) {
        return FileStatus::Ok();
    }
    FileStatus status = Flush();
    // The first error wins: a close failure is reported only if the flush succeeded.
    if (::close(fd_) != 0 && errno != EINTR && status.ok()) {
        status = FileStatus::FromErrno(errno, "cannot close", path_);
    }
    fd_ = -1;
    buffer_.clear();
    return status;
}

}  // namespace kiln
