#pragma once

#include <string>
#include <string_view>

namespace kiln {

// The outcome of a file operation. File code reports failures through this and never throws, so a full
// disk or a missing folder reaches the caller as text it can log.
struct FileStatus {
    int code = 0;         // errno of the failing call; -1 when the failure has no errno
    std::string message;  // empty on success

    bool ok() const { return code == 0 && message.empty(); }
    explicit operator bool() const { return ok(); }

    static FileStatus Ok() { return {}; }
    static FileStatus Failure(std::string message) { return {-1, std::move(message)}; }
    // "<what> <path>: <the system's text for error>".
    static FileStatus FromErrno(int error, std::string_view what, std::string_view path);
};

}  // namespace kiln
