#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/StackTrace.h"

namespace kiln {

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Log:
            return "Log";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Error:
            return "Error";
        case LogKind::Assert:
            return "Assert";
        case LogKind::Exception:
            return "Exception";
    }
    return "Log";
}

Log::Log() : mainThread_(std::this_thread::get_id()) {}

void Log::Write(LogKind kind, std::string text) {
    std::string trace;
    if (kind == LogKind::Error || kind == LogKind::Exception) {
        // Captured here, on the writing thread, because a queued message is delivered from an
        // unrelated stack. Assert gets no trace from this overload.
        trace = CaptureStackTrace(2);
    }
    Write(kind, std::move(text), std::move(trace));
}

void Log::Write(LogKind kind, std::string text, std::string stackTrace) {
    LogMessage message{std::move(text), std::move(stackTrace), kind};
    if (std::this_thread::get_id() != mainThread_) {
        std::lock_guard lock(queueMutex_);
        queued_.push_back(std::move(message));
        return;
    }
    Deliver(message);
}

void Log::DeliverQueued() {
    std::vector<LogMessage> pending;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short: listeners run without it, and other threads can keep
        // writing. What they add meanwhile waits for the next call.
        pending.swap(queued_);
    }
    for (const LogMessage& message : pending) {
        Deliver(message);
    }
}

void Log::Deliver(const LogMessage& message) {
    if (console_) {
        fmt::print(stdout, "{}: {}\n", LogKindName(message.kind), message.text);
        std::fflush(stdout);
    }
    // A listener that logs must not recurse without end; one level of nesting is delivered.
    if (delivering_ > 1) {
        return;
    }
    ++delivering_;
    listeners_.Invoke(*this, "Log listener", message);
    --delivering_;
}

}  // namespace kiln
