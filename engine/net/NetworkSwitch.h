#pragma once

#include <atomic>

namespace kiln {

// Whether this run may use the network. Off, every lookup fails at once, as on a device without a
// connection; scripts turn it off to test the game's offline paths. Safe to flip from any thread.
class NetworkSwitch {
public:
    bool on() const { return on_.load(std::memory_order_relaxed); }
    void Set(bool on) { on_.store(on, std::memory_order_relaxed); }

private:
    std::atomic<bool> on_{true};
};

}  // namespace kiln
