/*
 * Fixes the conventions of the quaternion helpers: angles in degrees, z as forward, y as up, and
 * Euler angles applied in the order z, x, y. Most tests build a rotation from one form and read it
 * back in another, so a change in one conversion can fail tests of several. Since different
 * angles, and a quaternion and its negative, can describe the same rotation, results are mostly
 * compared by the turn between them or modulo whole turns. Exact comparison is kept for identity
 * fallbacks and for landing on a target.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

// Compares each component separately, so a failure tells which axis is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles that differ by whole turns are the same reading.
void ExpectSameAngles(glm::vec3 actual, glm::vec3 expected, float tolerance = 2e-3f) {
    // A reading of 359.9999 against 0 differs by almost nothing here, where plain subtraction
    // would report nearly 360.
    EXPECT_NEAR(DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << "x " << actual.x;
    EXPECT_NEAR(DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << "y " << actual.y;
    EXPECT_NEAR(DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << "z " << actual.z;
}

struct EulerTurn {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

class EulerTurnTest : public testing::TestWithParam<EulerTurn> {};

TEST_P(EulerTurnTest, TurnsTheVectorAsTheAxesPrescribe) {
    const EulerTurn& c = GetParam();
    ExpectNear(QuaternionFromEuler(c.euler) * c.input, c.expected);
}

// The combined turns tell the orders apart. For {90, 0, 90}, roll takes (1, 0, 0) to (0, 1, 0) and
// pitch takes that to (0, 0, 1); with pitch first the result would be (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerTurnTest,
    testing::Values(EulerTurn{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right
                    EulerTurn{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
                    EulerTurn{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll lifts the right side
                    // z is applied before x, and x before y:
                    EulerTurn{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                    EulerTurn{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                    EulerTurn{{90, 90, 0}, {1, 0, 0}, {0, 0, -1}}));

class EulerRoundTripTest : public testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTripTest, ReadsBackTheAnglesItWasGiven) {
    ExpectSameAngles(EulerFromQuaternion(QuaternionFromEuler(GetParam())), GetParam());
}

// These triples already lie in the ranges the reader returns, so they must come back unchanged.
// Pitches of 89 and 271 stop one degree short of the poles, where yaw and roll can still be told
// apart.
INSTANTIATE_TEST_SUITE_P(CanonicalAngles, EulerRoundTripTest,
                         testing::Values(glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(45, 180, 90),
                                         glm::vec3(80, 350, 5), glm::vec3(300, 45, 270),
                                         glm::vec3(271, 1, 359), glm::vec3(89, 123, 321),
                                         glm::vec3(0, 359.5f, 0.25f), glm::vec3(359, 0, 180)));

TEST(EulerFromQuaternion, ReadsEveryAngleInItsRange) {
    for (float x = -180; x <= 180; x += 23) {
        for (float y = -360; y <= 360; y += 41) {
            for (float z = -360; z <= 360; z += 37) {
                // Many of these inputs lie outside the ranges that are read back, so the angles
                // themselves may differ. The test therefore checks their ranges and then that they
                // rebuild the same rotation.
                const glm::quat q = QuaternionFromEuler({x, y, z});
                const glm::vec3 e = EulerFromQuaternion(q);
                EXPECT_TRUE(e.x >= 0 && e.x < 360 && (e.x <= 90 || e.x >= 270)) << e.x;
                EXPECT_TRUE(e.y >= 0 && e.y < 360) << e.y;
                EXPECT_TRUE(e.z >= 0 && e.z < 360) << e.z;
                EXPECT_LT(Angle(QuaternionFromEuler(e), q), 0.01f) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(EulerFromQuaternion, PitchBeyondNinetyReadsAsTheMirroredTriple) {
    // The pitch is mirrored to 180 - 100 = 80, and half turns of yaw and roll make up for it.
    ExpectSameAngles(EulerFromQuaternion(QuaternionFromEuler({100, 0, 0})), {80, 180, 180});
}

struct PoleCase {
    glm::vec3 euler;
    glm::vec3 expected;
};

class EulerPoleTest : public testing::TestWithParam<PoleCase> {};

TEST_P(EulerPoleTest, PutsTheWholeTurnIntoYawAndReadsRollAsZero) {
    const glm::quat q = QuaternionFromEuler(GetParam().euler);
    const glm::vec3 e = EulerFromQuaternion(q);
    // Roll must be exactly zero, not merely small. For {90, 30, 20} the yaw takes up the
    // difference, 10; for {-90, 30, 20} it takes up the sum, 50.
    EXPECT_EQ(e.z, 0.0f);
    ExpectSameAngles(e, GetParam().expected);
    // Moving roll into yaw changes the numbers only; the rotation must stay the same.
    EXPECT_LT(Angle(QuaternionFromEuler(e), q), 0.01f);
}

// Straight down, yaw and roll turn about the same axis: they combine as y - z; straight up, as y + z.
INSTANTIATE_TEST_SUITE_P(ExactPoles, EulerPoleTest,
                         testing::Values(PoleCase{{90, 0, 0}, {90, 0, 0}}, PoleCase{{-90, 0, 0}, {270, 0, 0}},
                                         PoleCase{{90, 30, 0}, {90, 30, 0}},
                                         PoleCase{{90, 30, 20}, {90, 10, 0}},
                                         PoleCase{{-90, 30, 20}, {270, 50, 0}},
                                         PoleCase{{270, 200, 0}, {270, 200, 0}}));

TEST(EulerFromQuaternion, ToleratesAQuaternionThatIsNotUnitLength) {
    // Scaling by 3 keeps the direction of the quaternion, so the angles read from it must not
    // change.
    ExpectSameAngles(EulerFromQuaternion(QuaternionFromEuler({10, 20, 30}) * 3.0f), {10, 20, 30});
}

TEST(LookRotation, ZeroOrNonFiniteForwardGivesIdentity) {
    // The quaternion constructor takes w first, so (1, 0, 0, 0) is identity.
    EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // A vector this short counts as zero, since normalising it would give a direction made mostly
    // of noise.
    EXPECT_EQ(LookRotation({1e-7f, 0, 0}), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(LookRotation({NAN, 0, 1}), glm::quat(1, 0, 0, 0));
}

// Expected up is listed separately because it can differ from the up passed in.
struct LookCase {
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expectedUp;
};

class LookRotationTest : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, FacesForwardWithTheExpectedUp) {
    const LookCase& c = GetParam();
    const glm::quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    // Forward need not have unit length; it is normalised here only to compare it with the turned
    // z axis.
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.forward));
    ExpectNear(q * glm::vec3(0, 1, 0), c.expectedUp);
}

// For forward (0, 0, 1) and up (0, 1, 1), taking out the part along forward leaves (0, 1, 0). When
// up is parallel to forward nothing is left, so another axis has to stand in for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookRotationTest,
    testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}, {0, 1, 0}}, LookCase{{5, 0, 0}, {0, 1, 0}, {0, 1, 0}},
                    LookCase{{0, 0, -1}, {0, 1, 0}, {0, 1, 0}},
                    // up is only a hint: it is made square to forward
                    LookCase{{0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, LookCase{{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
                    // forward along up (or against it, or nearly): (0, 0, 1) becomes the up
                    LookCase{{0, 3, 0}, {0, 1, 0}, {0, 0, 1}}, LookCase{{0, -1, 0}, {0, 1, 0}, {0, 0, 1}},
                    LookCase{{1e-7f, 1, 0}, {0, 1, 0}, {0, 0, 1}},
                    // forward along (0, 0, 1) with that as up: world up
                    LookCase{{0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
                    // a zero up falls back to world up
                    LookCase{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}));

TEST(LookRotation, AgreesWithEulerYaw) {
    ExpectSameAngles(EulerFromQuaternion(LookRotation({1, 0, 0})), {0, 90, 0});
    // Looking equally down and ahead gives a pitch of +45, matching the sign used by the Euler
    // conversion.
    ExpectSameAngles(EulerFromQuaternion(LookRotation({0, -1, 1})), {45, 0, 0});
}

TEST(AngleAxis, MatchesEulerAndIgnoresAxisLength) {
    // The axis has length 5, yet the turn is still 90 degrees. An axis of zero length has no
    // direction, so the next check expects identity.
    EXPECT_LT(Angle(AngleAxis(90, {0, 5, 0}), QuaternionFromEuler({0, 90, 0})), 1e-3f);
    EXPECT_EQ(AngleAxis(45, {0, 0, 0}), glm::quat(1, 0, 0, 0));
}

struct AngleAxisCase {
    float degrees;
    glm::vec3 axis;
};

class ToAngleAxisTest : public testing::TestWithParam<AngleAxisCase> {};

TEST_P(ToAngleAxisTest, RecoversAngleAndAxis) {
    // Both outputs start at values that no case expects, so a call that fails to write them is
    // caught.
    float degrees = -1;
    glm::vec3 axis(0);
    ToAngleAxis(AngleAxis(GetParam().degrees, GetParam().axis), degrees, axis);
    EXPECT_NEAR(degrees, GetParam().degrees, 1e-3f);
    ExpectNear(axis, glm::normalize(GetParam().axis), 1e-4f);
}

// Angles above 180 come back as given, not as the shorter turn about the opposite axis: 270 about
// x stays 270 and does not become 90 about -x.
INSTANTIATE_TEST_SUITE_P(Cases, ToAngleAxisTest,
                         testing::Values(AngleAxisCase{90, {0, 1, 0}}, AngleAxisCase{30, {1, 1, 0}},
                                         AngleAxisCase{180, {0, 0, 1}}, AngleAxisCase{270, {1, 0, 0}},
                                         AngleAxisCase{359, {0, 1, 0}}));

TEST(ToAngleAxis, IdentityAndZeroReadAsNoTurnAboutX) {
    // The third quaternion is identity with its sign flipped. Taking twice the arc cosine of its w
    // would give 360, but it must read as 0, with the same fallback axis as the others.
    for (const glm::quat& q : {glm::quat(1, 0, 0, 0), glm::quat(0, 0, 0, 0), glm::quat(-1, 0, 0, 0)}) {
        float degrees = -1;
        glm::vec3 axis(0);
        ToAngleAxis(q, degrees, axis);
        EXPECT_EQ(degrees, 0.0f);
        EXPECT_EQ(axis, glm::vec3(1, 0, 0));
    }
}

TEST(QuaternionAngle, MeasuresTheTurnBetweenAndIgnoresSign) {
    const glm::quat a = QuaternionFromEuler({0, 10, 0});
    const glm::quat b = QuaternionFromEuler({0, 100, 0});
    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    // Negating a quaternion leaves its rotation unchanged, so the measured turn must stay at 90
    // and not grow to 270.
    EXPECT_NEAR(Angle(a, -b), 90.0f, 1e-3f);
    EXPECT_EQ(Angle(a, -a), 0.0f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), QuaternionFromEuler({0, 0, 180})), 180.0f, 1e-3f);
    EXPECT_NEAR(Dot(a, a), 1.0f, 1e-6f);
}

TEST(Inverse, UndoesTheRotationAndTreatsZeroAsIdentity) {
    const glm::quat q = QuaternionFromEuler({10, 20, 30});
    EXPECT_LT(Angle(q * Inverse(q), glm::quat(1, 0, 0, 0)), 1e-3f);
    ExpectNear(Inverse(q) * (q * glm::vec3(1, 2, 3)), {1, 2, 3}, 1e-5f);
    // A zero quaternion has no inverse, and dividing by its squared length would give NaN.
    EXPECT_EQ(Inverse(glm::quat(0, 0, 0, 0)), glm::quat(1, 0, 0, 0));
}

TEST(Slerp, InterpolatesAlongTheShortArcWithTClamped) {
    const glm::quat a(1, 0, 0, 0);
    const glm::quat b = QuaternionFromEuler({0, 90, 0});
    EXPECT_LT(Angle(Slerp(a, b, 0.5f), QuaternionFromEuler({0, 45, 0})), 1e-3f);
    // The negated end is the same rotation but lies on the far side for interpolation. Without a
    // sign flip the path would go the long way round and miss 45 degrees.
    EXPECT_LT(Angle(Slerp(a, -b, 0.5f), QuaternionFromEuler({0, 45, 0})), 1e-3f);
    EXPECT_LT(Angle(Slerp(a, b, 2.0f), b), 1e-3f);
    EXPECT_LT(Angle(Slerp(a, b, -1.0f), a), 1e-3f);
    // Without clamping, t = 2 carries the 90 degree turn on to 180.
    EXPECT_LT(Angle(SlerpUnclamped(a, b, 2.0f), QuaternionFromEuler({0, 180, 0})), 1e-2f);
    // An end of length 2 must not leak its length into the result.
    EXPECT_NEAR(glm::length(Slerp(a, b * 2.0f, 0.3f)), 1.0f, 1e-6f);
}

TEST(RotateTowards, StepsByTheLimitAndLandsOnTheTarget) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = QuaternionFromEuler({0, 90, 0});
    EXPECT_LT(Angle(RotateTowards(from, to, 10), QuaternionFromEuler({0, 10, 0})), 1e-2f);
    // A limit equal to the gap must return the target itself; a computed near miss would fail this
    // exact check.
    EXPECT_EQ(RotateTowards(from, to, 90), to);
    EXPECT_EQ(RotateTowards(from, to, 1000), to);
    glm::quat q = from;
    int steps = 0;
    // Twelve steps of 7 reach 84 degrees and the thirteenth lands on 90, so a limit of 14 leaves
    // one to spare. The cap of 100 ends the loop if exact equality is never reached.
    while (q != to && steps < 100) {
        q = RotateTowards(q, to, 7);
        ++steps;
    }
    EXPECT_EQ(q, to);
    EXPECT_LE(steps, 14);
}

}  // namespace
}  // namespace kiln
