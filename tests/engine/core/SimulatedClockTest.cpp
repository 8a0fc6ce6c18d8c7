/*
 * Checks that a simulated clock stops at the limits of its nanosecond range, in both directions,
 * rather than overflowing.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/SimulatedClock.h"

namespace kiln::testing {
namespace {

TEST(SimulatedClockTest, TheClocksSaturateAtTheirEndsInsteadOfWrapping) {
    using namespace std::chrono;
    SimulatedClock clock(SimulatedClock::DefaultStart(), minutes(60));
    clock.Advance(seconds(2));
    EXPECT_EQ(clock.UtcNow(), SimulatedClock::DefaultStart() + seconds(2));
    EXPECT_EQ(clock.Monotonic(), seconds(2));

    // Each step fits; their sum does not.
    const nanoseconds huge = nanoseconds::max() / 2 + nanoseconds(1);
    for (int i = 0; i < 3; ++i) {
        // The second step passes the maximum, and the third checks that the clock stays there.
        clock.Advance(huge);
    }
    EXPECT_EQ(clock.Monotonic(), nanoseconds::max());
    EXPECT_EQ(clock.UtcNow(), time_point_cast<microseconds>(sys_time<nanoseconds>(nanoseconds::max())));
    // The 60-minute offset must keep local time ahead even when UTC is at its end.
    EXPECT_GT(clock.LocalNow().time_since_epoch(), clock.UtcNow().time_since_epoch());

    SimulatedClock back(SimulatedClock::DefaultStart(), minutes(0));
    back.Advance(nanoseconds::min());
    // The first step lands exactly on the minimum from zero; this one would go beyond it.
    back.Advance(nanoseconds::min());
    EXPECT_EQ(back.Monotonic(), nanoseconds::min());
    EXPECT_LT(back.UtcNow().time_since_epoch(), microseconds(0));
}

}  // namespace
}  // namespace kiln::testing
