#pragma once

#include <string>
#include <string_view>

namespace kiln {

enum class LogKind { Log, Warning, Error, Assert, Exception };

// The printed names of the kinds; scripts and tests match on these.
std::string_view LogKindName(LogKind kind);

struct LogMessage {
    std::string text;
    std::string stackTrace;  // filled for Error and Exception when backtrace(3) gives frames
    LogKind kind = LogKind::Log;
};

}  // namespace kiln
