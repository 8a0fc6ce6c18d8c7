/*
 * Reads the machine's UTC time, local offset and steady clock, the last counted from construction.
 */
#include "engine/core/SystemClock.h"

#include <ctime>

namespace kiln {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::chrono::minutes SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 gives 330 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

std::chrono::nanoseconds SystemClock::Monotonic() const {
    return std::chrono::steady_clock::now() - start_;
}

}  // namespace kiln
