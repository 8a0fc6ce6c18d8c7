/*
 * Checks vector helpers for two and three dimensions, mainly at the places where a plain formula
 * would divide by zero or miss its end by rounding. Vectors too short to have a reliable direction
 * are treated as zero.
 */
#include "engine/math/VectorUtil.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace kiln {
namespace {

TEST(Normalize, GivesUnitLengthOrZeroForTinyVectors) {
    EXPECT_EQ(Normalize(glm::vec3(3, 4, 0)), glm::vec3(0.6f, 0.8f, 0));
    EXPECT_EQ(Normalize(glm::vec3(0, 0, 0)), glm::vec3(0));
    // This and the next check bracket the cutoff: a length of 9e-6 gives zero, while 2e-5 is
    // scaled up to a full unit vector.
    EXPECT_EQ(Normalize(glm::vec3(9e-6f, 0, 0)), glm::vec3(0));
    EXPECT_EQ(Normalize(glm::vec3(2e-5f, 0, 0)), glm::vec3(1, 0, 0));
    EXPECT_EQ(Normalize(glm::vec2(0, -7)), glm::vec2(0, -1));
    EXPECT_EQ(Normalize(glm::vec2(1e-6f, 1e-6f)), glm::vec2(0));
}

TEST(Angle, MeasuresDegreesBetweenVectors) {
    EXPECT_FLOAT_EQ(Angle(glm::vec3(1, 0, 0), glm::vec3(0, 3, 0)), 90.0f);
    EXPECT_FLOAT_EQ(Angle(glm::vec3(1, 0, 0), glm::vec3(-2, 0, 0)), 180.0f);
    EXPECT_FLOAT_EQ(Angle(glm::vec3(1, 1, 0), glm::vec3(1, 0, 0)), 45.0f);
    EXPECT_EQ(Angle(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6)), 0.0f);  // no NaN from a cosine just above 1
    // A zero vector has no direction, so the angle is defined as 0 instead of coming from a
    // division by zero.
    EXPECT_EQ(Angle(glm::vec3(0), glm::vec3(1, 0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(Angle(glm::vec2(0, 1), glm::vec2(1, 0)), 90.0f);
    EXPECT_EQ(Dot(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)), 32.0f);
}

TEST(ClampMagnitude, ShortensOnlyLongVectors) {
    EXPECT_EQ(ClampMagnitude(glm::vec3(3, 4, 0), 10), glm::vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(glm::length(ClampMagnitude(glm::vec3(3, 4, 0), 1)), 1.0f);
    EXPECT_EQ(ClampMagnitude(glm::vec3(3, 4, 0), 1), glm::vec3(0.6f, 0.8f, 0));
    EXPECT_EQ(ClampMagnitude(glm::vec2(0, 5), 2), glm::vec2(0, 2));
    // With both length and limit at zero, scaling by limit over length would be 0 / 0.
    EXPECT_EQ(ClampMagnitude(glm::vec3(0), 0), glm::vec3(0));
}

TEST(VectorMoveTowards, StepsAlongTheLineAndLandsExactly) {
    EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 3), glm::vec3(3, 0, 0));
    const glm::vec3 target(0.3f, -1.7f, 2.9f);
    glm::vec3 position(0.1f, 0.2f, 0.3f);
    int steps = 0;
    // The distance is about 3.23, so steps of 0.13 should arrive on the 25th. The cap of 100 stops
    // the loop if the last step never lands exactly.
    while (position != target && steps < 100) {
        position = MoveTowards(position, target, 0.13f);
        ++steps;
    }
    EXPECT_EQ(position, target);
    EXPECT_EQ(MoveTowards(target, target, 0), target);
    EXPECT_EQ(MoveTowards(glm::vec2(1, 1), glm::vec2(1, 2), 5), glm::vec2(1, 2));
}

TEST(VectorLerp, ClampsT) {
    EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
    // A t of 9 stops at the end, and the -1 below stops at the start.
    EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 9.0f), glm::vec3(2, 4, 6));
    EXPECT_EQ(Lerp(glm::vec2(1), glm::vec2(3), -1.0f), glm::vec2(1));
}

}  // namespace
}  // namespace kiln
