#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/FileStatus.h"

namespace kiln {

// A text file written a part at a time: created or truncated on Open, readable by others (0644), UTF-8
// without a byte order mark. Text is held in memory until Flush or Close, so many small writes cost one
// system call. Closing (also by going out of scope) flushes.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    FileStatus Open(const std::filesystem::path& path);
    // Ignored while no file is open.
    void Write(std::string_view text);
    void WriteLine(std::string_view text);
    // Writes out what is held. On failure the unwritten part stays held for the next Flush.
    FileStatus Flush();
    // Flushes and closes; the file is closed even when the flush fails.
    FileStatus Close();
    bool isOpen() const { return fd_ >= 0; }
    std::size_t buffered() const { return buffer_.size(); }

private:
    int fd_ = -1;
    std::string buffer_;
    std::string path_;
};

}  // namespace kiln
