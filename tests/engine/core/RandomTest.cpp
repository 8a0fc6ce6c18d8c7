/*
 * Checks random numbers at two levels: the raw 32-bit generator against an independent reference
 * and hand-worked values, and the mapping from raw draws to integers, floats, points and
 * rotations. Exact mapping tests feed chosen draws through a scripted source, while statistical
 * tests run the default generator, whose fixed seed of zero makes their results repeatable. A
 * script starts over after its last draw, so a one-word script stands for a source stuck on one
 * value. Where a test counts draws, it keeps a reference to the script after handing its ownership
 * to the Random.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/ScriptedRandomSource.h"
#include "engine/core/Xoshiro128StarStar.h"

namespace kiln {
namespace {

// Written from the published descriptions, apart from the engine's code: SplitMix32 is the golden-ratio
// counter through MurmurHash3's finaliser; xoshiro128** as in Blackman and Vigna's reference.
struct ReferenceGenerator {
    // Filled in index order from a single counter; another order would give a different sequence
    // for the same seed.
    std::uint32_t s[4];

    explicit ReferenceGenerator(std::uint32_t seed) {
        std::uint32_t counter = seed;
        for (std::uint32_t& word : s) {
            // The step comes before the mixing, so seed 0 first hashes 0x9e3779b9. A counter of 0
            // would pass through the xors and multiplications below as 0. Unsigned overflow wraps,
            // which the algorithm relies on.
            counter += 0x9e3779b9u;
            std::uint32_t h = counter;
            h ^= h >> 16;
            h *= 0x85ebca6bu;
            h ^= h >> 13;
            h *= 0xc2b2ae35u;
            h ^= h >> 16;
            word = h;
        }
    }

    // k must lie between 1 and 31, since a shift by 32 is undefined; the callers pass 7 and 11.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        // The result and t are both taken from s[1] before the state changes.
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        // The order of these updates matters, as later lines read words changed by earlier ones.
        // From {1, 2, 3, 4}, t is 1024, then s[2] = 2, s[3] = 6, s[1] = 0, s[0] = 7, s[2] = 1026
        // and s[3] = 12288.
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

// Gives a Random whose raw draws are exactly these words, so a result can be worked out by hand.
// The list must not be empty, because the source throws on one.
Random ScriptedRandom(std::vector<std::uint32_t> draws) {
    Random random;
    random.SetSource(std::make_unique<ScriptedRandomSource>(std::move(draws)));
    return random;
}

class XoshiroKnownAnswerTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(XoshiroKnownAnswerTest, MatchesTheReferenceImplementation) {
    ReferenceGenerator reference(GetParam());
    Xoshiro128StarStar generator(GetParam());
    for (int i = 0; i < 64; ++i) {
        // Stops at the first mismatch, since two states that have diverged would make the later
        // draws fail as well.
        ASSERT_EQ(generator.Next(), reference.Next()) << "draw " << i;
    }
}

// The largest seed makes the seeding counter wrap on its very first step, to 0x9e3779b8.
INSTANTIATE_TEST_SUITE_P(Seeds, XoshiroKnownAnswerTest, testing::Values(0u, 1u, 12345u, 0xFFFFFFFFu));

TEST(Xoshiro128StarStar, FromAGivenStateGivesTheHandComputedFirstDraws) {
    // From state {1, 2, 3, 4}: rotl(2 * 5, 7) * 9 = 11520; the step leaves s[1] = 0, so the next is 0;
    // then s[1] = 1029 and rotl(1029 * 5, 7) * 9 = 5927040.
    Xoshiro128StarStar generator = Xoshiro128StarStar::FromState({1, 2, 3, 4});
    EXPECT_EQ(generator.Next(), 11520u);
    EXPECT_EQ(generator.Next(), 0u);
    EXPECT_EQ(generator.Next(), 5927040u);
}

TEST(Xoshiro128StarStar, AnAllZeroStateIsRefused) {
    // Zero is a fixed point of the xors, shifts and rotations, so such a state would give 0 for
    // ever. The generator falls back to the state of seed 0.
    Xoshiro128StarStar generator = Xoshiro128StarStar::FromState({0, 0, 0, 0});
    EXPECT_EQ(generator.state(), Xoshiro128StarStar(0).state());
}

TEST(Random, DefaultsToTheGeneratorSeededWithZero) {
    Random random;
    ReferenceGenerator reference(0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(random.NextRaw(), reference.Next());
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a;
    Random b;
    a.InitState(42);
    b.InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextRaw());
        ASSERT_EQ(first.back(), b.NextRaw());
    }
    a.InitState(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.NextRaw(), first[static_cast<std::size_t>(i)]) << "reseeding restarts the sequence";
    }
}

TEST(Random, ANegativeSeedReadsItsBitsAsUnsignedAndDiffersFromItsPositive) {
    Random negative;
    Random positive;
    negative.InitState(-7);
    positive.InitState(7);
    // -7 in 32-bit two's complement is 2^32 - 7, which is 0xFFFFFFF9.
    ReferenceGenerator reference(0xFFFFFFF9u);
    // Two different sequences may agree on a single draw, so one difference among the eight is
    // enough.
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t draw = negative.NextRaw();
        EXPECT_EQ(draw, reference.Next());
        differs = differs || draw != positive.NextRaw();
    }
    EXPECT_TRUE(differs);
    Random extreme;
    // INT_MIN has no positive counterpart in int, so seeding by negation would overflow; its bits
    // read as 0x80000000.
    extreme.InitState(INT_MIN);
    EXPECT_EQ(extreme.NextRaw(), ReferenceGenerator(0x80000000u).Next());
}

TEST(Random, IntRangeIsUniformOverItsBuckets) {
    Random random;
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        const int v = random.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (std::size_t bucket = 0; bucket < counts.size(); ++bucket) {
        // A bucket's count has a standard deviation of about 95 (the root of 100000 * 0.1 * 0.9),
        // so 300 allows a little over three deviations.
        EXPECT_NEAR(counts[bucket], 10000, 300) << "bucket " << bucket;
    }
}

// The expected value is a + draw mod (b - a). For (-5, 5) and a draw of 13, the span is 10, the
// remainder 3 and the result -2.
struct IntRangeCase {
    int a;
    int b;
    std::uint32_t draw;
    int expected;
};

class IntRangeTest : public testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, AddsTheDrawModuloTheSpan) {
    Random random = ScriptedRandom({GetParam().draw});
    EXPECT_EQ(random.Range(GetParam().a, GetParam().b), GetParam().expected);
}

// Draws 9 and 10 over a span of 10 sit on either side of the wrap. Over the widest span,
// 0xFFFFFFFE is the largest remainder and lands on INT_MAX - 1, while 0xFFFFFFFF equals the span
// and wraps to INT_MIN.
INSTANTIATE_TEST_SUITE_P(Cases, IntRangeTest,
                         testing::Values(IntRangeCase{0, 10, 0, 0}, IntRangeCase{0, 10, 9, 9},
                                         IntRangeCase{0, 10, 10, 0}, IntRangeCase{-5, 5, 7, 2},
                                         IntRangeCase{-5, 5, 13, -2}, IntRangeCase{0, 10, 0xFFFFFFFFu, 5},
                                         // the widest span, 2^32 - 1, needs 64 bits all the way
                                         IntRangeCase{INT_MIN, INT_MAX, 0, INT_MIN},
                                         IntRangeCase{INT_MIN, INT_MAX, 0xFFFFFFFEu, INT_MAX - 1},
                                         IntRangeCase{INT_MIN, INT_MAX, 0xFFFFFFFFu, INT_MIN},
                                         IntRangeCase{INT_MIN, INT_MAX, 0x80000000u, 0},
                                         IntRangeCase{-1, INT_MAX, 0x7FFFFFFFu, 2147483646}));

TEST(Random, IntRangeWithAnEmptySpanGivesTheLowEndWithoutDrawing) {
    auto source = std::make_unique<ScriptedRandomSource>(std::vector<std::uint32_t>{5});
    // Moving the unique_ptr leaves the object where it is, so this reference stays valid while
    // random owns the source.
    const ScriptedRandomSource& script = *source;
    Random random;
    random.SetSource(std::move(source));
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(9, -9), 9);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(script.drawCount(), 0u);
}

TEST(Random, TheWidestIntRangeStaysInRangeWithTheRealGenerator) {
    Random random;
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        // The upper end is exclusive, so INT_MAX itself must not come up.
        ASSERT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, ValueUsesTheTop24BitsSoBothEndsOccur) {
    // The low 8 bits are dropped and the rest divided by 2^24 - 1. So 0x000000FF gives 0,
    // 0xFFFFFF00 already gives 1, and 0x80000000 gives 8388608 / 16777215, just over a half.
    Random random = ScriptedRandom({0, 0xFFFFFFFFu, 0x000000FFu, 0x80000000u, 0xFFFFFF00u});
    EXPECT_EQ(random.value(), 0.0f);
    EXPECT_EQ(random.value(), 1.0f);
    EXPECT_EQ(random.value(), 0.0f);
    EXPECT_EQ(random.value(), 8388608.0f / 16777215.0f);
    EXPECT_EQ(random.value(), 1.0f);
}

TEST(Random, ValueStaysInTheUnitRange) {
    Random random;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

struct FloatRangeCase {
    float a;
    float b;
};

class FloatRangeTest : public testing::TestWithParam<FloatRangeCase> {};

// The draws read as 0 and then 1, so the float overload reaches its upper end, unlike the integer
// one. Its ends may also be reversed: (5, 1) gives 5, then 1.
TEST_P(FloatRangeTest, TheExtremeDrawsGiveExactlyBothEnds) {
    Random random = ScriptedRandom({0, 0xFFFFFFFFu});
    EXPECT_EQ(random.Range(GetParam().a, GetParam().b), GetParam().a);
    EXPECT_EQ(random.Range(GetParam().a, GetParam().b), GetParam().b);
}

// (-1e8, 1.5) is a pair where a + (b - a) rounds to 0 rather than 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, FloatRangeTest,
                         testing::Values(FloatRangeCase{0.1f, 0.7f}, FloatRangeCase{-3, 3},
                                         FloatRangeCase{5, 1}, FloatRangeCase{-1e8f, 1.5f},
                                         FloatRangeCase{2, 2}));

TEST(Random, FloatRangeScalesTheValue) {
    Random random = ScriptedRandom({0x80000000u});
    EXPECT_FLOAT_EQ(random.Range(10.0f, 20.0f), 15.0f);
}

TEST(Random, InsideUnitCircleRejectsPointsOutsideTheDisc) {
    // (1, 1) lies outside; the next pair, (0, 0), is taken.
    auto source = std::make_unique<ScriptedRandomSource>(
        std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFF80u, 0x7FFFFF80u});
    const ScriptedRandomSource& script = *source;
    Random random;
    random.SetSource(std::move(source));
    const glm::vec2 point = random.insideUnitCircle();
    // Two draws go to the rejected pair, whose squared length is 2, and two to the accepted one.
    EXPECT_EQ(script.drawCount(), 4u);
    EXPECT_NEAR(point.x, 0.0f, 1e-6f);
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
}

// A point's coordinates take the draws in order, x first, whatever order a compiler evaluates a
// constructor's arguments in.
TEST(Random, PointsTakeTheirDrawsXFirst) {
    // 0xBFFFFF00 reads as 0.75, so +0.5; 0x7FFFFF80 as about 0.5, so about 0; 0x3FFFFF00 as 0.25, so -0.5.
    auto circle =
        std::make_unique<ScriptedRandomSource>(std::vector<std::uint32_t>{0xBFFFFF00u, 0x7FFFFF80u});
    Random random;
    random.SetSource(std::move(circle));
    // Drawing y first would swap the coordinates to about (0, 0.5).
    const glm::vec2 flat = random.insideUnitCircle();
    EXPECT_NEAR(flat.x, 0.5f, 1e-6f);
    EXPECT_NEAR(flat.y, 0.0f, 1e-6f);
    random.SetSource(std::make_unique<ScriptedRandomSource>(
        std::vector<std::uint32_t>{0xBFFFFF00u, 0x7FFFFF80u, 0x3FFFFF00u}));
    // The squared length is about 0.25 + 0 + 0.25, so the first candidate is accepted and the
    // three draws suffice.
    const glm::vec3 solid = random.insideUnitSphere();
    EXPECT_NEAR(solid.x, 0.5f, 1e-6f);
    EXPECT_NEAR(solid.y, 0.0f, 1e-6f);
    EXPECT_NEAR(solid.z, -0.5f, 1e-6f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
    Random random;
    glm::vec2 sum(0);
    int nearEdge = 0;
    for (int i = 0; i < 20000; ++i) {
        const glm::vec2 p = random.insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        sum += p;
        nearEdge += glm::length(p) > 0.95f ? 1 : 0;
    }
    // Each axis of a uniform disc has variance 1/4, so the mean of 20000 points strays by about
    // 0.0035 per axis, and 0.02 is far outside chance.
    EXPECT_LT(glm::length(sum / 20000.0f), 0.02f);
    // The expected share is 0.0975. Picking the radius uniformly would crowd the centre and give
    // only about 0.05, which this tolerance catches.
    EXPECT_NEAR(nearEdge / 20000.0f, 1.0f - 0.95f * 0.95f, 0.01f);  // area of the outer ring
}

TEST(Random, SpherePointsLieWhereTheyShould) {
    Random random;
    glm::vec3 onSum(0);
    for (int i = 0; i < 20000; ++i) {
        const glm::vec3 on = random.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        onSum += on;
        const glm::vec3 inside = random.insideUnitSphere();
        ASSERT_LE(glm::dot(inside, inside), 1.0f);
    }
    EXPECT_LT(glm::length(onSum / 20000.0f), 0.02f);
}

// With this one word repeating, each candidate is a corner such as (1, 1) and is rejected. The
// sampling loop must therefore give up after a bounded number of tries and return a point of
// length 1.
TEST(Random, AScriptThatAlwaysMissesDoesNotHang) {
    Random random = ScriptedRandom({0xFFFFFFFFu});
    EXPECT_NEAR(glm::length(random.insideUnitCircle()), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(random.insideUnitSphere()), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(random.onUnitSphere()), 1.0f, 1e-6f);
    // Stuck a hair from the centre, where a direction would be mostly rounding.
    Random centre = ScriptedRandom({0x7FFFFF80u});
    // Each coordinate is about -6e-8, giving a squared length near 1e-14, so normalising it would
    // magnify the rounding error.
    EXPECT_NEAR(glm::length(centre.onUnitSphere()), 1.0f, 1e-6f);
}

TEST(Random, RotationIsUnitAndTurnsForwardEverywhereEvenly) {
    Random random;
    glm::vec3 sum(0);
    for (int i = 0; i < 20000; ++i) {
        const glm::quat q = random.rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // Evenly spread rotations send the forward axis evenly over the sphere, so these vectors
        // should nearly cancel.
        sum += q * glm::vec3(0, 0, 1);
    }
    EXPECT_LT(glm::length(sum / 20000.0f), 0.02f);
}

TEST(Random, RotationFollowsShoemakeFromThreeValues) {
    // u1 = 0 leaves only the first pair: (x, y) = (sin 2 pi u2, cos 2 pi u2) with u2 = 0 -> y = 1.
    Random random = ScriptedRandom({0, 0, 0});
    const glm::quat q = random.rotation();
    // A quaternion and its negation are the same rotation, so either sign passes.
    EXPECT_NEAR(std::fabs(q.y), 1.0f, 1e-6f);
    // u1 = 1, u3 = 0 leaves w = 1: identity.
    Random identity = ScriptedRandom({0xFFFFFFFFu, 0, 0});
    EXPECT_NEAR(std::fabs(identity.rotation().w), 1.0f, 1e-6f);
}

TEST(Random, InitStateKeepsAScriptedSourceInPlace) {
    Random random = ScriptedRandom({1, 2, 3});
    EXPECT_EQ(random.NextRaw(), 1u);
    random.InitState(99);
    // The script carries on with 2; had InitState restarted or replaced the source, this draw
    // would differ.
    EXPECT_EQ(random.NextRaw(), 2u);
    EXPECT_EQ(random.NextRaw(), 3u);
    EXPECT_EQ(random.NextRaw(), 1u) << "the script starts again after its last draw";
}

TEST(Random, ANullSourcePutsBackTheDefaultGenerator) {
    Random random = ScriptedRandom({1});
    random.SetSource(nullptr);
    // The restored generator starts from seed 0, at its first draw.
    EXPECT_EQ(random.NextRaw(), ReferenceGenerator(0).Next());
}

TEST(ScriptedRandomSource, AnEmptyScriptIsRefused) {
    // With no draws there would be nothing to return or start over from, so the constructor
    // throws.
    EXPECT_THROW(ScriptedRandomSource(std::vector<std::uint32_t>{}), std::invalid_argument);
}

}  // namespace
}  // namespace kiln
