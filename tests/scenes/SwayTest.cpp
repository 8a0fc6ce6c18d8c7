#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "app/PhoneMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/RunModes.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "tests/scenes/TouchTest.h"

namespace wispdeck::testing {
namespace {

// The EMF reader in the hand, the phone upright and level and held still until the hand has come to rest.
class Sway : public TouchTest {
protected:
    Sway() {
        PickUp(Item("EMF"));
        EXPECT_TRUE(hub().heldEquipment);
        Look(kStand, kStand + glm::vec3(0, 0, 1));
        HoldStill();
    }

    kiln::Transform& holder() { return hub().itemHolder->transform(); }
    // The hand's lag behind the phone, signed about the room's up (positive turns right).
    float Lag() {
        float degrees = 0;
        glm::vec3 axis{0, 1, 0};
        kiln::ToAngleAxis(holder().localRotation(), degrees, axis);
        degrees = kiln::DeltaAngle(0, degrees);
        return axis.y < 0 ? -degrees : degrees;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(Sway, ATurnInOneFrameLagsAtMostTheLimitAndTheLagReturnsAtFourPerSecond) {
    struct Case {
        float turn;
        float firstLag;  // after the turn's own frame, which already returns it a little
    };
    const float back = 1 - 4 * kFrame;
    for (const Case c : {Case{40, -24 * back}, Case{90, -25 * back}, Case{-40, 24 * back}}) {
        SCOPED_TRACE(c.turn);
        ASSERT_NEAR(Lag(), 0, 1e-3f);
        hand().SetRotation(kiln::QuaternionFromEuler({0, c.turn, 0}) * hand().heldRotation());
        Frames(1);
        EXPECT_NEAR(Lag(), c.firstLag, 0.02f);
        EXPECT_LE(std::abs(Lag()), 25);
        float lag = Lag();
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            EXPECT_NEAR(Lag(), lag * back, 0.01f) << "frame " << i;
            lag = Lag();
        }
        HoldStill();
    }
}

TEST_F(Sway, AJoltSwaysTheHandAgainstItNoFartherThanTwelveCentimetres) {
    struct Case {
        glm::vec3 move;  // in the phone's own axes
        glm::vec3 away;  // where the hand goes, in the holder's parent's axes
    };
    const Case cases[] = {
        {{1, 0, 0}, {-1, 0, 0}},  // a jolt to the right leaves the hand to the left
        {{0, 0, 1}, {0, 1, 0}},   // one out along the view rises, from the sensor's z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x);
        ASSERT_LT(glm::length(holder().localPosition()), 1e-3f);
        PhoneMotion::Move(hand(), hand().heldRotation() * c.move);
        Frames(1);
        const glm::vec3 sway = holder().localPosition();
        EXPECT_NEAR(glm::length(sway), 0.12f, 1e-5f);
        EXPECT_GT(glm::dot(glm::normalize(sway), c.away), 0.99f);
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            EXPECT_LE(glm::length(holder().localPosition()), 0.12f + 1e-6f);
        }
        HoldStill();
    }
}

TEST_F(Sway, InTheEditorTheHandFollowsThePhoneExactly) {
    engine().runModes().isEditor = true;
    hand().SetRotation(kiln::QuaternionFromEuler({0, 40, 0}) * hand().heldRotation());
    PhoneMotion::Move(hand(), {1, 0, 0});
    Frames(1);
    EXPECT_NEAR(Lag(), 0, 1e-3f);
    EXPECT_LT(glm::length(holder().localPosition()), 1e-4f);
    engine().runModes().isEditor = false;
}

}  // namespace
}  // namespace wispdeck::testing
