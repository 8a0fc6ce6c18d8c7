/*
 * Checks the scalar helpers for stepping, angles, interpolation, comparison and rounding. Angles
 * are in degrees, and differences between them are reduced to the shortest signed turn, which the
 * angle versions of lerp and move build on. Much of the weight is on exact results: functions that
 * arrive at an end must return that very value, so callers can compare with ==. Table-driven cases
 * sit beside their parameter struct, and the single tests cover edges a table would hide.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kiln {
namespace {

TEST(MoveTowards, StepsByAtMostTheLimitAndLandsExactly) {
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(MoveTowards(0, 10, 20), 10.0f);
    EXPECT_EQ(MoveTowards(5, 5, 0), 5.0f);
    // A step of 0.1 never sums to exactly 1 in float; the last step must snap.
    float value = 0;
    // The cap of 20 keeps the loop finite if the value never lands. Ten steps should be enough;
    // the limit of 11 allows one more for a sliver left by rounding.
    int steps = 0;
    while (value != 1.0f && steps < 20) {
        value = MoveTowards(value, 1.0f, 0.1f);
        ++steps;
    }
    EXPECT_EQ(value, 1.0f);
    EXPECT_LE(steps, 11);
}

// The sign of the limit is kept: from 0 towards 10 with -2 gives -2, away from the target and
// without a stop.
TEST(MoveTowards, NegativeLimitMovesAway) {
    EXPECT_EQ(MoveTowards(0, 10, -2), -2.0f);
}

struct AnglePair {
    float current;
    float target;
    float expected;
};

class DeltaAngleTest : public testing::TestWithParam<AnglePair> {};

TEST_P(DeltaAngleTest, GivesTheShortestSignedTurn) {
    EXPECT_FLOAT_EQ(DeltaAngle(GetParam().current, GetParam().target), GetParam().expected);
}

// Whole turns are removed from the difference: 350 to 10 is -340, plus 360 gives 20; 1000 to 10 is
// -990, plus three turns gives 90.
INSTANTIATE_TEST_SUITE_P(Cases, DeltaAngleTest,
                         testing::Values(AnglePair{0, 90, 90}, AnglePair{10, 350, -20},
                                         AnglePair{350, 10, 20},
                                         // the ends of (-180, 180]: a half turn is always +180
                                         AnglePair{0, 180, 180}, AnglePair{0, -180, 180},
                                         AnglePair{180, 0, 180}, AnglePair{90, -90, 180},
                                         AnglePair{0, 181, -179}, AnglePair{0, -179.5f, -179.5f},
                                         AnglePair{0, 540, 180}, AnglePair{0, 720, 0},
                                         AnglePair{-720, 30, 30}, AnglePair{1000, 10, 90}));

TEST(LerpAngle, FollowsTheShortTurnWithTClamped) {
    // The result is start plus part of the turn and is not wrapped: 350 + 20 * 0.5 is 360, not 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0, 90, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0, 90, -1.0f), 0.0f);
}

TEST(MoveTowardsAngle, CrossesZeroAndLandsOnTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355.0f);
    // A limit of 30 exceeds the gap of 20, so the target comes back exactly as it was passed in.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_EQ(MoveTowardsAngle(350, 10, 20), 10.0f);  // a step of exactly the gap lands, not at 370
}

TEST(ClampAndLerp, HoldTheirRanges) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(7, 1, 9), 7);
    EXPECT_EQ(Clamp(10, 1, 9), 9);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2, 4, 3.0f), 8.0f);
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // The ends may be reversed: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
    // Equal ends would divide by zero, so the answer is fixed at 0 whatever the value.
    EXPECT_EQ(InverseLerp(2, 2, 9), 0.0f);
}

TEST(SmoothStep, EasesAndHitsBothEndsExactly) {
    EXPECT_EQ(SmoothStep(0.1f, 0.7f, 0), 0.1f);
    // Exact equality matters here, because computing from + (to - from) in float can miss the end
    // by a rounding error.
    EXPECT_EQ(SmoothStep(0.1f, 0.7f, 1), 0.7f);
    EXPECT_EQ(SmoothStep(0.1f, 0.7f, 5), 0.7f);
    EXPECT_EQ(SmoothStep(0.1f, 0.7f, -5), 0.1f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 1, 0.25f), 0.15625f);  // 3t^2 - 2t^3
}

struct ApproximatelyCase {
    float a;
    float b;
    bool expected;
};

class ApproximatelyTest : public testing::TestWithParam<ApproximatelyCase> {};

// Each pair is tried in both orders, since the tolerance must not depend on which argument comes
// first.
TEST_P(ApproximatelyTest, ComparesRelativeToMagnitude) {
    EXPECT_EQ(Approximately(GetParam().a, GetParam().b), GetParam().expected);
    EXPECT_EQ(Approximately(GetParam().b, GetParam().a), GetParam().expected);
}

// The slack grows with the values: at 1e6 a gap of 0.5 is 5e-7 of the magnitude and passes, while
// a gap of 2 is 2e-6 and fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApproximatelyTest,
    testing::Values(ApproximatelyCase{1, 1, true}, ApproximatelyCase{1, 1.0000001f, true},
                    ApproximatelyCase{1, 1.00001f, false}, ApproximatelyCase{1e6f, 1e6f + 0.5f, true},
                    ApproximatelyCase{1e6f, 1e6f + 2, false}, ApproximatelyCase{-3, 3, false},
                    // near zero only a few denormals of slack remain
                    ApproximatelyCase{0, 0, true}, ApproximatelyCase{0, 1e-44f, true},
                    ApproximatelyCase{0, 1e-40f, false}, ApproximatelyCase{0, 1e-7f, false}));

struct RoundCase {
    float value;
    float expected;
};

class RoundHalfToEvenTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEvenTest, SendsTiesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfToEven(GetParam().value), GetParam().expected);
    // The int version must agree with the float version on every case.
    EXPECT_EQ(RoundHalfToEvenInt(GetParam().value), static_cast<int>(GetParam().expected));
}

// 0.49999997 defeats the shortcut of adding 0.5 and taking the floor, because that sum rounds up
// to 1. 8388607.5 is the largest float that still has a fraction.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfToEvenTest,
                         testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                         RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                         RoundCase{-2.5f, -2}, RoundCase{2.4f, 2}, RoundCase{2.6f, 3},
                                         RoundCase{-2.6f, -3},
                                         // one float either side of a tie is no tie
                                         RoundCase{0.49999997f, 0}, RoundCase{2.5000002f, 3},
                                         RoundCase{-0.49999997f, 0}, RoundCase{8388607.5f, 8388608},
                                         RoundCase{16777216, 16777216}));

// Negative zero equals zero, so the table above cannot see the sign; signbit can.
TEST(RoundHalfToEven, KeepsTheSignOfNegativeTiesToZero) {
    EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.5f)));
}

// Converting an out-of-range or NaN float to int is undefined in C++, so these inputs need an
// answer before any cast. -2147483648 is itself a valid int, the last one before saturation.
TEST(RoundHalfToEvenInt, SaturatesAndMapsNanToZero) {
    EXPECT_EQ(RoundHalfToEvenInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfToEvenInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundHalfToEvenInt(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundHalfToEvenInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfToEvenInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace kiln
