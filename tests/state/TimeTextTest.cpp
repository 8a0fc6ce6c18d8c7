/*
 * Checks how a tick count becomes text, in a sparse form that drops zero parts and a full form
 * that keeps hours, minutes and seconds.
 */
#include <gtest/gtest.h>

#include "state/GameTicks.h"
#include "state/TimeManager.h"

namespace wispdeck {
namespace {

TEST(TimeText, DurationsAsTheyAreShown) {
    constexpr std::int64_t s = GameTicks::kPerSecond;
    struct Case {
        std::int64_t ticks;
        const char* sparse;
        const char* full;
    };
    // 90,061 s is 86,400 + 3,600 + 60 + 1. Parts below one second are cut off, negative parts
    // appear just in the full form, and negative days in neither.
    const Case cases[] = {
        {90'061 * s, "1d 1h 1m 1s ", "1d 1h 1m 1s "},
        {0, "", "0h 0m 0s "},
        {59 * 60 * s, "59m ", "0h 59m 0s "},
        {2 * GameTicks::kPerDay, "2d ", "2d 0h 0m 0s "},
        {-90 * s, "", "0h -1m -30s "},
        {s - 1, "", "0h 0m 0s "},
        {4 * GameTicks::kPerHour + 5 * s, "4h 5s ", "4h 0m 5s "},
        {-3 * GameTicks::kPerDay, "", "0h 0m 0s "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::GetTimeStringFromTicks(c.ticks, false), c.sparse) << c.ticks;
        EXPECT_EQ(TimeManager::GetTimeStringFromTicks(c.ticks, true), c.full) << c.ticks;
    }
}

}  // namespace
}  // namespace wispdeck
