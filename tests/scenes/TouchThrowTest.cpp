/*
 * Plays finger gestures on an item held in the hand and checks what the hub makes of them: a tap
 * sets the item down, a swipe throws it, and a drag held for a full second leaves it in the hand.
 * The tests pick an item up from the desk, aim the phone, play the gesture with Touch() and read
 * back pose, velocity, banner or tutorial step. The rounds of a table share one scene, so they end
 * with ReplaceItems() and a frame before the next pick-up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "phone/Tutorial.h"
#include "tests/scenes/TouchTest.h"

namespace wispdeck::testing {
namespace {

class TouchThrow : public TouchTest {
protected:
    // About 1.46 m from kStand in a straight line, so Reach(1.2f) then moves the phone closer
    // along that view.
    static constexpr glm::vec3 kFloorSpot{-1.6f, 0, 0.6f};

    // The item in the hand, the phone level, looking down the room's length where nothing is near.
    Equipment& HoldLevel(const char* name) {
        Equipment& item = Item(name);
        PickUp(item);
        // An EXPECT, because gtest's ASSERT macros return no value and this helper must return a
        // reference.
        EXPECT_TRUE(Held(item));
        Look(kStand, kStand + glm::vec3(0, 0, -1));
        return item;
    }

    glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }
};

TEST_F(TouchThrow, ATouchIsATapOrASwipeByItsHoldAndHowFarItMoved) {
    enum class Is { Tap, Swipe, Neither };
    struct Case {
        float hold;
        float moved;  // in twentieths of the screen's height, upwards
        Is is;
    };
    const float twentieth = ScreenHeight() / 20;
    const Case cases[] = {
        {3.5f, 0, Is::Tap},  // held that long it counts afresh
        {0.99f, twentieth - 1, Is::Tap},
        {0.99f, twentieth, Is::Swipe},
        {1.0f, twentieth * 3, Is::Neither},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hold << " s, " << c.moved << " px");
        Equipment& emf = Item("EMF");
        PickUp(emf);
        ASSERT_TRUE(Held(emf));
        Look(kStand, kFloorSpot);
        Reach(1.2f);
        const glm::vec3 inHand = emf.transform().position();
        // A tap acts where the finger left the screen.
        const std::optional<kiln::RaycastHit> hit = Aimed(Middle() + glm::vec2(0, c.moved));
        ASSERT_TRUE(hit);
        // Quarter-second steps add up exactly in floating point: a hold of 1.0 runs as four frames
        // of 0.25 and lands right on the limit, while 0.99 runs as three of 0.25 and one of about
        // 0.24 and stays under it.
        Touch(Middle(), {0, c.moved}, c.hold, 0.25f);
        EXPECT_EQ(Held(emf), c.is == Is::Neither);
        if (c.is == Is::Tap) {
            EXPECT_LT(glm::distance(emf.transform().position(), hit->point + glm::vec3(0, 0.2f, 0)), 0.02f);
        }
        if (c.is == Is::Swipe) {
            EXPECT_LT(glm::distance(emf.transform().position(), inHand), 1e-4f);
        }
        hub().ReplaceItems();
        Frames(1);
    }
}

TEST_F(TouchThrow, ASwipePushesAlongTheItemsOwnAxesWeakerTheLongerItWasHeld) {
    struct Case {
        float hold;
        glm::vec2 swipe;  // in quarters of the screen
    };
    const Case cases[] = {
        {1.0f / 60.0f, {0, 1}}, {0.5f, {0, 1}}, {0.9f, {0, 1}}, {1.0f / 60.0f, {1, 0}}, {0.5f, {0, -1}},
    };
    const glm::vec2 screen(static_cast<float>(engine().screen().width()), ScreenHeight());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hold << " s, " << c.swipe.x << ", " << c.swipe.y);
        Equipment& emf = HoldLevel("EMF");
        Touch(Middle(), c.swipe * screen / 4.0f, c.hold);
        ASSERT_FALSE(hub().heldEquipment);
        // Let go with the pose it had in the swaying hand, which nothing has turned since.
        const glm::vec3 forward = emf.transform().forward();
        const glm::vec3 right = emf.transform().right();
        const float k = 1 - hub().pressHold;
        EXPECT_NEAR(k, 1 - c.hold, 1e-4f);
        // One fixed step of the force; the fall is straight down and leaves the flat part alone.
        Frames(3);
        // A quarter-screen swipe up held for 0.5 s gives k = 0.5 and a force of 0.5 * 100 / 4 =
        // 12.5 against the item's forward axis; held for 0.9 s it is only 2.5.
        const glm::vec3 push = (-forward * c.swipe.y - right * c.swipe.x) * (k * 100 / 4);
        const glm::vec3 expected = push * engine().time().fixedDeltaTime() / emf.rb->mass();
        EXPECT_LT(glm::distance(Flat(emf.rb->velocity()), Flat(expected)), 0.02f * glm::length(expected))
            << emf.rb->velocity().x << ", " << emf.rb->velocity().z;
        hub().ReplaceItems();
        Frames(1);
    }
}

TEST_F(TouchThrow, AMotionSensorIsNotThrownButASwipeStillEndsAThrowingStep) {
    struct Case {
        const char* step;  // null outside the tutorial
        const char* item;
        bool advances;
        bool refused;
        bool thrown;
    };
    const Case cases[] = {
        {nullptr, "Motion", false, true, false},
        {"throw", "Motion", true, true, false},
        {"throw", "EMF", true, false, true},
        {"auto", "EMF", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.step ? c.step : "no tutorial") << ", " << c.item);
        Equipment& item = HoldLevel(c.item);
        // The tutorial's state is static and is set up only after HoldLevel(), so the tap that
        // picks the item up cannot count towards the step under test.
        Tutorial::ResetForTests();
        if (c.step != nullptr) {
            Tutorial::tutorial = std::vector<Tutorial::TutorialPhase>(2);
            Tutorial::tutorial[0].advanceAction = c.step;
            Tutorial::inTutorial = true;
        }
        Touch(Middle(), {0, ScreenHeight() / 4}, 0.2f);
        EXPECT_EQ(Tutorial::tutorialPhase, c.advances ? 1 : 0);
        EXPECT_EQ(Refused("NOT THROWABLE"), c.refused);
        EXPECT_EQ(Held(item), !c.thrown);
        // A banner left over from a refused throw would make Refused() true in the next round,
        // which expects none.
        ClearBanner();
        Tutorial::ResetForTests();
        hub().ReplaceItems();
        Frames(1);
    }
}

}  // namespace
}  // namespace wispdeck::testing
