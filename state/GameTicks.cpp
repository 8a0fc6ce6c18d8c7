/*
 * Converts between device time and game-clock ticks by shifting the origin and scaling the unit.
 */
#include "state/GameTicks.h"

namespace wispdeck {

std::int64_t GameTicks::FromUtc(kiln::UtcTime time) {
    // One microsecond is 10 ticks of 100 ns.
    return kUnixEpoch + time.time_since_epoch().count() * 10;
}

std::chrono::sys_seconds GameTicks::ToDate(std::int64_t ticks) {
    std::int64_t sinceUnix = ticks - kUnixEpoch;
    std::int64_t seconds = sinceUnix / kPerSecond;
    // Division truncates toward zero, so times before 1970 need a step down: -1 tick gives 0,
    // corrected to -1 second.
    if (sinceUnix % kPerSecond < 0) {
        --seconds;
    }
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

}  // namespace wispdeck
