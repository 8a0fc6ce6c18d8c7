#pragma once

#include "engine/core/Clock.h"

namespace kiln {

// Device clocks that move only when told: by the frame time each frame, or by a script's pause.
class SimulatedClock : public Clock {
public:
    SimulatedClock(UtcTime start, std::chrono::minutes utcOffset) : utc_(start), offset_(utcOffset) {}

    UtcTime UtcNow() const override { return std::chrono::time_point_cast<std::chrono::microseconds>(utc_); }
    std::chrono::minutes UtcOffset() const override { return offset_; }
    std::chrono::nanoseconds Monotonic() const override { return monotonic_; }
    // Saturates at the ends of the clocks' 64-bit nanoseconds instead of wrapping.
    void Advance(std::chrono::nanoseconds step) override;
    bool simulated() const override { return true; }

    // 2026-01-01T12:00:00Z, the default --start-time.
    static UtcTime DefaultStart();

private:
    std::chrono::sys_time<std::chrono::nanoseconds> utc_;
    std::chrono::minutes offset_;
    std::chrono::nanoseconds monotonic_{0};
};

}  // namespace kiln
