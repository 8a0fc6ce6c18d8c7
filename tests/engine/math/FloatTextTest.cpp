/*
 * Checks that floats and doubles turn into the shortest text that reads back as the same value,
 * and that the parser accepts only a complete number. Formatting and parsing are tested against
 * each other as well as against fixed strings, since saved text depends on the pair agreeing.
 * Neither may depend on the global locale.
 */
#include "engine/math/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <locale>

namespace kiln {
namespace {

struct FloatTextCase {
    float value;
    const char* text;
};

class FormatFloatTest : public testing::TestWithParam<FloatTextCase> {};

TEST_P(FormatFloatTest, WritesTheShortestRoundTripText) {
    EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
}

// Negative zero and negative NaN lose their sign in the text. The smallest denormal is about
// 1.4e-45, yet "1e-45" is enough because no other float lies nearer to it.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFloatTest,
                         testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{3.0f, "3"},
                                         FloatTextCase{-2.5f, "-2.5"}, FloatTextCase{1e-7f, "1e-07"},
                                         FloatTextCase{0.001f, "0.001"}, FloatTextCase{1e20f, "1e+20"},
                                         FloatTextCase{16777216.0f, "16777216"},
                                         FloatTextCase{123456.79f, "123456.79"},
                                         FloatTextCase{1.0f / 3.0f, "0.33333334"},
                                         FloatTextCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                                         FloatTextCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                                         FloatTextCase{0.0f, "0"}, FloatTextCase{-0.0f, "0"},
                                         FloatTextCase{std::numeric_limits<float>::infinity(), "inf"},
                                         FloatTextCase{-std::numeric_limits<float>::infinity(), "-inf"},
                                         FloatTextCase{std::numeric_limits<float>::quiet_NaN(), "nan"},
                                         FloatTextCase{-std::numeric_limits<float>::quiet_NaN(), "nan"}));

// Starting at 1 leaves out zero, whose negative form is written as "0" and would not give its sign
// bit back. The bound 0x7F800000 is the pattern of infinity. Each exponent spans 8388608 patterns,
// so a step of 74565 samples it about 112 times.
TEST(FormatFloat, EveryFiniteFloatReadsBackExactly) {
    // A spread of bit patterns across every exponent.
    for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00012345u) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            const std::string text = FormatFloat(value);
            const std::optional<float> back = ParseFloat(text);
            ASSERT_TRUE(back.has_value()) << text;
            // Comparing bit patterns is stricter than comparing values, which would let a lost
            // sign on zero pass.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
        }
    }
}

TEST(FormatDouble, WritesTheShortestRoundTripText) {
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatDouble(0.1f), "0.10000000149011612");  // a float widened keeps its error
    EXPECT_EQ(FormatDouble(-0.0), "0");
    EXPECT_EQ(FormatDouble(1e300), "1e+300");
    EXPECT_EQ(ParseDouble(FormatDouble(2.2250738585072014e-308)), 2.2250738585072014e-308);
}

// A number facet with a decimal comma, installed globally to disturb any code that consults the
// locale.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(FormatFloat, IgnoresTheGlobalLocale) {
    // The locale takes ownership of the facet, so the new needs no delete. The global locale is
    // shared by the process, so both results are taken first and checked only after the old one is
    // back.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = FormatFloat(1.5f);
    const std::optional<float> back = ParseFloat("2.25");
    std::locale::global(previous);
    EXPECT_EQ(text, "1.5");
    EXPECT_EQ(back, 2.25f);
}

TEST(ParseFloat, RejectsAnythingButAWholeNumber) {
    EXPECT_EQ(ParseFloat("-0.5"), -0.5f);
    EXPECT_EQ(ParseFloat("1e-07"), 1e-7f);
    // The whole text must be used up, so leading spaces, a plus sign and trailing characters all
    // fail. "1e99" is well formed but beyond the largest float, about 3.4e38, and gives no value
    // instead of infinity.
    for (const char* text : {"", "abc", "1,5", "1.5x", " 1.5", "+1", "1e99"}) {
        EXPECT_FALSE(ParseFloat(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace kiln
