#pragma once

#include <string>
#include <string_view>

namespace kiln {

enum class NetError {
    None,
    Failed,      // the system refused; message holds its reason
    TimedOut,    // no answer within the bound
    NetworkOff,  // the network is switched off for this run
};

// The outcome of a network call. Network code reports failures through this and never throws.
struct NetStatus {
    NetError error = NetError::None;
    std::string message;

    bool ok() const { return error == NetError::None; }
    explicit operator bool() const { return ok(); }

    static NetStatus Ok() { return {}; }
    static NetStatus Failure(std::string message) { return {NetError::Failed, std::move(message)}; }
    static NetStatus TimedOut(std::string message) { return {NetError::TimedOut, std::move(message)}; }
    static NetStatus NetworkOff() { return {NetError::NetworkOff, "the network is off"}; }
    // "<what>: <the system's text for error>".
    static NetStatus FromErrno(int error, std::string_view what);
};

}  // namespace kiln
