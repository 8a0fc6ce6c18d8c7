/*
 * Builds the default start by adding twelve hours to a calendar day.
 */
#include "engine/core/SimulatedClock.h"

namespace kiln {

UtcTime SimulatedClock::DefaultStart() {
    using namespace std::chrono;
    return time_point_cast<microseconds>(sys_days{year{2026} / January / 1} + hours{12});
}

}  // namespace kiln
