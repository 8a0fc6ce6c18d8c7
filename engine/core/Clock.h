#pragma once

#include <chrono>

namespace kiln {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

// The device's clocks. Headless runs simulate all three so that a run repeats exactly; the window reads
// the machine's clocks.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime UtcNow() const = 0;
    virtual std::chrono::minutes UtcOffset() const = 0;
    virtual std::chrono::nanoseconds Monotonic() const = 0;
    // Moves simulated clocks on; the machine's clocks ignore it.
    virtual void Advance(std::chrono::nanoseconds) {}
    virtual bool simulated() const { return false; }

    LocalTime LocalNow() const { return LocalTime(UtcNow().time_since_epoch() + UtcOffset()); }
};

}  // namespace kiln
