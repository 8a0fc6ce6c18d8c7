/*
 * Advances a UTC reading and a monotonic one by the same step, each saturating on its own, so one
 * may stop at its limit while the other still moves.
 */
#include "engine/core/SimulatedClock.h"

namespace kiln {

namespace {

std::chrono::nanoseconds SaturatingSum(std::chrono::nanoseconds a, std::chrono::nanoseconds b) {
    std::chrono::nanoseconds::rep sum = 0;
    if (__builtin_add_overflow(a.count(), b.count(), &sum)) {
        // A sum overflows upwards only when both terms are positive, so the sign of b alone picks
        // the end.
        return b.count() > 0 ? std::chrono::nanoseconds::max() : std::chrono::nanoseconds::min();
    }
    return std::chrono::nanoseconds(sum);
}

}  // namespace

void SimulatedClock::Advance(std::chrono::nanoseconds step) {
    utc_ = std::chrono::sys_time<std::chrono::nanoseconds>(SaturatingSum(utc_.time_since_epoch(), step));
    monotonic_ = SaturatingSum(monotonic_, step);
}

UtcTime SimulatedClock::DefaultStart() {
    using namespace std::chrono;
    return time_point_cast<microseconds>(sys_days{year{2026} / January / 1} + hours{12});
}

}  // namespace kiln
