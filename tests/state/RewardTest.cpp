/*
 * Feeds AddReward tables of start, amount and expected result, once with an int balance and once
 * with a 64-bit tick count, and checks that the sum is held between 0 and the largest value of the
 * target's type. Rows are added to a copy of their start, because AddReward changes its first
 * argument in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "state/Reward.h"

namespace wispdeck {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kTickMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kTickMin = std::numeric_limits<std::int64_t>::min();

TEST(Reward, ABalanceStaysWithinZeroAndTheLargestInt) {
    struct Case {
        int start;
        std::int64_t amount;
        int expected;
    };
    // The amount is 64-bit even for an int balance, so a sum narrowed too early would wrap: 5 +
    // kTickMax must give kIntMax.
    const Case cases[] = {
        {1000, 100, 1100},
        {0, 0, 0},
        {kIntMax - 5, 5, kIntMax},
        {kIntMax - 5, 6, kIntMax},
        {kIntMax, 1, kIntMax},
        {5, kTickMax, kIntMax},
        {100, -40, 60},
        {100, -101, 0},
        {kIntMax, kTickMin, 0},
        // A balance already out of range (a hand-edited save) comes back into it.
        {-50, 10, 0},
        {-50, 70, 20},
    };
    for (const Case& c : cases) {
        int value = c.start;
        AddReward(value, c.amount);
        EXPECT_EQ(value, c.expected) << c.start << " + " << c.amount;
    }
}

TEST(Reward, BankedTicksStayWithinZeroAndTheLargestTick) {
    struct Case {
        std::int64_t start;
        std::int64_t amount;
        std::int64_t expected;
    };
    // No wider integer backs these sums up: kTickMax - 1 plus 2 does not fit in 64 bits, so the
    // limit has to be found without overflowing.
    const Case cases[] = {
        {0, 36'000'000'000, 36'000'000'000},
        {kTickMax - 1, 1, kTickMax},
        {kTickMax - 1, 2, kTickMax},
        {kTickMax, kTickMax, kTickMax},
        {10, -11, 0},
        {0, kTickMin, 0},
        {-5, kTickMin, 0},
    };
    for (const Case& c : cases) {
        std::int64_t value = c.start;
        AddReward(value, c.amount);
        EXPECT_EQ(value, c.expected) << c.start << " + " << c.amount;
    }
}

}  // namespace
}  // namespace wispdeck
