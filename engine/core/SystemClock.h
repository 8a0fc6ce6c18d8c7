#pragma once

#include "engine/core/Clock.h"

namespace kiln {

// The machine's clocks, for the window.
class SystemClock : public Clock {
public:
    SystemClock();
    UtcTime UtcNow() const override;
    std::chrono::minutes UtcOffset() const override;
    std::chrono::nanoseconds Monotonic() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace kiln
