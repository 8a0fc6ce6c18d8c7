/*
 * Tests PerlinNoise, a smooth two-dimensional field with values from 0 to 1, in its plain form and
 * in a form that repeats after a given period. Some tests check properties such as range,
 * smoothness and repetition, while others pin exact values so that the field itself can't change
 * unnoticed. Input that is not finite must still give a usable value.
 */
#include "engine/math/Perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiln {
namespace {

// Takes 360000 samples over about -41 to 41 in x and -27 to 27 in y. The uneven steps land at many
// different places within the unit cells.
TEST(PerlinNoise, StaysInTheUnitRangeAndUsesMostOfIt) {
    float lowest = 1;
    float highest = 0;
    for (int i = -300; i < 300; ++i) {
        for (int j = -300; j < 300; ++j) {
            const float n = PerlinNoise(i * 0.137f, j * 0.091f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    // Without these two bounds a field squeezed closely around 0.5 would pass as well.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
}

TEST(PerlinNoise, IsAFixedFieldAcrossCallsAndRuns) {
    EXPECT_EQ(PerlinNoise(3.7f, -1.2f), PerlinNoise(3.7f, -1.2f));
    // Pinned so a change to the field (which would move every placement made from it) is noticed.
    EXPECT_NEAR(PerlinNoise(0.5f, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(PerlinNoise(3.7f, -1.2f), 0.35177189f, 1e-6f);
    EXPECT_NEAR(PerlinNoise(-12.25f, 40.6f), 0.46535647f, 1e-6f);
}

// The lattice is the set of points with whole coordinates, where gradient noise is zero before it
// is moved into the range 0 to 1. The loop crosses several cell borders and allows a change of
// less than 0.01 for a step of 0.001, so a jump at a border fails.
TEST(PerlinNoise, IsOneHalfOnTheLatticeAndSmoothBetween) {
    EXPECT_EQ(PerlinNoise(0, 0), 0.5f);
    EXPECT_EQ(PerlinNoise(17, -4), 0.5f);
    for (float x = 0; x < 8; x += 0.01f) {
        EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, 2.3f) - PerlinNoise(x, 2.3f)), 0.01f) << x;
    }
}

TEST(PerlinNoise, RepeatsEvery256Units) {
    EXPECT_NEAR(PerlinNoise(1.25f, 2.5f), PerlinNoise(257.25f, 2.5f), 1e-4f);
    EXPECT_NEAR(PerlinNoise(1.25f, 2.5f), PerlinNoise(1.25f, 2.5f - 256.0f), 1e-4f);
}

// Exact equality is possible because the coordinates are multiples of 1/8 and stay exact in a
// float after the shift: 2.875 + 255 is exactly 257.875. The negative coordinates check that
// wrapping also works below zero.
TEST(PerlinNoise, WrappedNoiseRepeatsEveryPeriodOnEitherAxis) {
    for (int period : {1, 3, 8, 64, 255}) {
        const float p = static_cast<float>(period);
        for (float x : {0.25f, 1.5f, 2.875f, -0.625f}) {
            for (float y : {0.125f, 0.75f, -1.375f}) {
                const float n = PerlinNoise(x, y, period);
                EXPECT_EQ(n, PerlinNoise(x + p, y, period)) << period << " " << x << " " << y;
                EXPECT_EQ(n, PerlinNoise(x, y - p, period)) << period << " " << x << " " << y;
                EXPECT_EQ(n, PerlinNoise(x - 2 * p, y + p, period)) << period << " " << x << " " << y;
            }
        }
    }
}

TEST(PerlinNoise, WrappedNoiseIsSeamlessAcrossTheWrap) {
    // Just inside the period's end and just past its start are neighbours of the same smooth field.
    EXPECT_LT(std::fabs(PerlinNoise(7.999f, 2.3f, 8) - PerlinNoise(0.001f, 2.3f, 8)), 0.01f);
    // 3.999 and 0 are only 0.001 apart when the period is 4.
    EXPECT_LT(std::fabs(PerlinNoise(1.7f, 3.999f, 4) - PerlinNoise(1.7f, 0.0f, 4)), 0.01f);
}

// The plain field repeats every 256 units, so that is also the largest period. A request for 1000
// is treated as 256, and 0 is treated as 1.
TEST(PerlinNoise, WrappedNoiseAtTheFullPeriodIsThePlainNoise) {
    for (float x : {0.25f, 3.7f, 130.5f, -12.25f}) {
        for (float y : {0.5f, -1.2f, 40.6f, 255.9f}) {
            EXPECT_EQ(PerlinNoise(x, y, 256), PerlinNoise(x, y)) << x << " " << y;
        }
    }
    // A smaller period is a different field inside it, not the plain one.
    EXPECT_NE(PerlinNoise(7.3f, 2.6f, 8), PerlinNoise(7.3f, 2.6f));
    // Out-of-range periods are clamped rather than dividing by zero.
    EXPECT_EQ(PerlinNoise(3.7f, -1.2f, 1000), PerlinNoise(3.7f, -1.2f));
    EXPECT_EQ(PerlinNoise(3.7f, -1.2f, 0), PerlinNoise(3.7f, -1.2f, 1));
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1, 8), 0.5f);
}

// 1e30 is far beyond the range of an int, and converting such a float directly is undefined in
// C++, so the noise has to deal with the size first.
TEST(PerlinNoise, HugeAndNonFiniteInputsGiveAValueInRange) {
    for (float v : {1e30f, -1e30f, std::numeric_limits<float>::max()}) {
        const float n = PerlinNoise(v, 0.5f);
        // Comparisons with NaN are false, so a NaN result fails this check too.
        EXPECT_TRUE(n >= 0 && n <= 1) << v;
    }
    // One non-finite coordinate is enough to give 0.5, the middle of the range, whatever the other
    // one is.
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
    EXPECT_EQ(PerlinNoise(0, std::numeric_limits<float>::infinity()), 0.5f);
}

}  // namespace
}  // namespace kiln
