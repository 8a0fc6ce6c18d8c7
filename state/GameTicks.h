#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"

namespace wispdeck {

// The game clock's unit: 100-nanosecond ticks since 1900-01-01 00:00 UTC, the origin of network time.
// Every time kept in the save counts from there.
class GameTicks {
public:
    static constexpr std::int64_t kPerSecond = 10'000'000;
    static constexpr std::int64_t kPerMinute = 60 * kPerSecond;
    static constexpr std::int64_t kPerHour = 60 * kPerMinute;
    static constexpr std::int64_t kPerDay = 24 * kPerHour;
    // 1970-01-01 00:00 UTC on the game clock: 70 years with 17 leap days.
    static constexpr std::int64_t kUnixEpoch = 2'208'988'800LL * kPerSecond;

    // A device time counted from the game clock's origin.
    static std::int64_t FromUtc(kiln::UtcTime time);
    // The calendar date and time of a game-clock time, whole seconds (rounded down).
    static std::chrono::sys_seconds ToDate(std::int64_t ticks);
};

}  // namespace wispdeck
