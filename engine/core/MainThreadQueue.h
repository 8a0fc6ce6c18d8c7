#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace kiln {

// What background work finished, handed to the main thread in completion order at the start of a frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while running waits for the next call. A piece
    // of work that throws is handed to `onError` and the rest still runs.
    void Drain(const std::function<void(std::exception_ptr)>& onError);
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace kiln
