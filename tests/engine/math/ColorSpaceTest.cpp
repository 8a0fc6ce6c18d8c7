/*
 * Pins both directions of the sRGB transfer curve to known values, then checks that they undo each
 * other.
 */
#include "engine/math/ColorSpace.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ColorSpace, FollowsTheSrgbCurve) {
    EXPECT_EQ(LinearToGamma(0), 0.0f);
    EXPECT_NEAR(LinearToGamma(1), 1.0f, 1e-6f);
    EXPECT_NEAR(LinearToGamma(0.5f), 0.7353570f, 1e-6f);
    EXPECT_NEAR(LinearToGamma(0.18f), 0.4613561f, 1e-6f);
    // Below the curve's threshold the value is only scaled: 0.001 * 12.92 = 0.01292.
    EXPECT_NEAR(LinearToGamma(0.001f), 0.01292f, 1e-7f);  // the linear toe
    EXPECT_NEAR(GammaToLinear(0.5f), 0.2140411f, 1e-6f);
    EXPECT_NEAR(GammaToLinear(0.02f), 0.02f / 12.92f, 1e-8f);
}

TEST(ColorSpace, GammaToLinearUndoesLinearToGamma) {
    for (float v = 0; v <= 1.0f; v += 0.01f) {
        EXPECT_NEAR(GammaToLinear(LinearToGamma(v)), v, 2e-6f) << v;
    }
}

}  // namespace
}  // namespace kiln
