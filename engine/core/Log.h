#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/core/LogKind.h"

namespace kiln {

// The engine log. Writes from the main thread are delivered at once; writes from other threads are
// queued and delivered on the main thread at the start of the next frame, so listeners never race.
class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;

    Log();

    void Write(LogKind kind, std::string text);
    void Write(LogKind kind, std::string text, std::string stackTrace);
    void Info(std::string text) { Write(LogKind::Log, std::move(text)); }
    void Warning(std::string text) { Write(LogKind::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogKind::Error, std::move(text)); }

    template <class... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // The listener hears every message while the connection lives. Listeners run on the main thread only;
    // one that throws is logged and the others still hear the message.
    Connection Subscribe(Listener listener) { return listeners_.AddListener(std::move(listener)); }

    // Main thread: hands over what other threads wrote since the last call.
    void DeliverQueued();

    void SetConsole(bool on) { console_ = on; }
    bool console() const { return console_; }

private:
    void Deliver(const LogMessage& message);

    std::thread::id mainThread_;
    std::mutex queueMutex_;
    std::vector<LogMessage> queued_;
    Listeners<const LogMessage&> listeners_;
    bool console_ = true;
    int delivering_ = 0;
};

}  // namespace kiln
