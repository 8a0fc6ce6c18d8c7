#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/io/FileStatus.h"

namespace kiln {

// Reads parts of a file by offset, so a long file (a video's frames) is never read whole. Others may
// read the file at the same time. Closed when it goes out of scope.
class ReadStream {
public:
    ReadStream() = default;
    ~ReadStream();
    ReadStream(ReadStream&& other) noexcept;
    ReadStream& operator=(ReadStream&& other) noexcept;
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    FileStatus Open(const std::filesystem::path& path);
    // An offset past the end is a failure; the end itself is allowed.
    FileStatus Seek(std::uint64_t offset);
    // Fills the whole buffer from the current offset; reaching the end first is a failure.
    FileStatus Read(std::span<std::uint8_t> buffer);
    // The file's size now, 0 when closed.
    std::uint64_t size() const;
    std::uint64_t position() const { return position_; }
    bool isOpen() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
    std::uint64_t position_ = 0;
    std::string path_;
};

}  // namespace kiln
