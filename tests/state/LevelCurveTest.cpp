/*
 * Pins the mapping from total experience to level, span and progress, first by a table of edges,
 * then by a closed formula.
 */
#include <gtest/gtest.h>

#include <climits>

#include "state/LevelCurve.h"

namespace wispdeck {
namespace {

TEST(LevelCurve, LevelsCostOneHundredAndFiftyMoreEachTime) {
    struct Case {
        int experience, level, span, within;
    };
    // 249 is 149 into level 2, which starts at 100 and spans 150; 250 opens level 3.
    const Case cases[] = {
        {0, 1, 100, 0},   {99, 1, 100, 99},           {100, 2, 150, 0}, {249, 2, 150, 149},
        {250, 3, 200, 0}, {449, 3, 200, 199},         {450, 4, 250, 0}, {700, 5, 300, 0},
        {-1, 1, 100, -1}, {INT_MIN, 1, 100, INT_MIN},
    };
    for (const Case& c : cases) {
        LevelCurve::Position at = LevelCurve::Of(c.experience);
        EXPECT_EQ(at.level, c.level) << c.experience;
        EXPECT_EQ(at.span, c.span) << c.experience;
        EXPECT_EQ(at.within, c.within) << c.experience;
    }
}

TEST(LevelCurve, TheTotalForLevelNIsTwentyFiveNSquaredPlusTwentyFiveNMinusFifty) {
    for (int n = 1; n < 9000; n += 37) {
        // n = 3 gives 225 + 75 - 50 = 250. Below 9000 the sum still fits an int.
        const int total = 25 * n * n + 25 * n - 50;
        EXPECT_EQ(LevelCurve::Of(total).level, n);
        EXPECT_EQ(LevelCurve::Of(total).within, 0);
        // For n = 1 the total is 0, and -1 still counts as level 1.
        EXPECT_EQ(LevelCurve::Of(total - 1).level, n - 1 < 1 ? 1 : n - 1);
    }
    EXPECT_GT(LevelCurve::Of(INT_MAX).level, 9000);
}

}  // namespace
}  // namespace wispdeck
