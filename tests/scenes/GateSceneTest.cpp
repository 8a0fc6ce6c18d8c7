/*
 * Checks the gates that sit on the phone's buttons and decide which of them work during the
 * tutorial. The first test takes stock of the gates in the built scene, and the others call a
 * gate's update by hand, look at its button and then fire the click. The tutorial's step list and
 * phase are static, so the tests write them directly and read the phase back to see whether a
 * press moved it on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "phone/ButtonBlocker.h"
#include "phone/Tutorial.h"
#include "scenes/ScreenWidgets.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

using GateScene = GameSceneTest;

// Every gate of the phone, shown screens and hidden ones alike.
std::vector<ButtonBlocker*> Gates(MainUI& phone) {
    return phone.gameObject().GetComponentsInChildren<ButtonBlocker>(true);
}

// Fires the click event directly, with no pointer or screen position involved, so gates on hidden
// screens can be pressed too.
void Press(ButtonBlocker& gate) {
    gate.myButton->onClick().Invoke(*gate.myButton);
}

TEST_F(GateScene, TheShellsButtonsCarryTheirKeysAndEveryCloseControlIsGated) {
    Frames(1);
    std::map<std::string, int> keys;
    for (ButtonBlocker* gate : Gates(phone())) {
        ASSERT_TRUE(gate->myButton) << gate->myAction;
        // The gate must sit on the same object as the button it controls, not on a parent or
        // child.
        EXPECT_EQ(&gate->myButton->gameObject(), &gate->gameObject()) << gate->myAction;
        // Compares two truths, so it fails both for a close key on another button and for a close
        // button with another key.
        EXPECT_EQ(gate->myAction == "close", gate->gameObject().name() == "close")
            << gate->gameObject().name();
        ++keys[gate->myAction];
    }
    // Close gates are counted apart and taken out of the map, since their number follows the
    // number of screens; it is compared below with the buttons named close.
    const int closes = keys["close"];
    keys.erase("close");
    EXPECT_EQ(keys, (std::map<std::string, int>{{"add0", 1},
                                                {"analyze", 1},
                                                {"apps", 2},
                                                {"archive", 2},
                                                {"buy", 1},
                                                {"camera", 1},
                                                {"capture", 2},
                                                {"collect", 1},
                                                {"desk", 1},
                                                {"messages", 1},
                                                {"select", 2},
                                                {"shop", 1},
                                                {"stash", 1}}));
    int closeControls = 0;
    // Counts buttons and not gates, so a close button that was built without a gate makes the two
    // totals differ.
    for (kiln::ui::Button* button : phone().gameObject().GetComponentsInChildren<kiln::ui::Button>(true)) {
        closeControls += button->gameObject().name() == "close" ? 1 : 0;
    }
    EXPECT_EQ(closes, closeControls);
    // The policies and the tutorial question wait for their answer.
    for (const auto& [id, screen] : phone().ScreensById()) {
        // Holds in both directions: those two screens must have no close control, and each other
        // screen must have one.
        EXPECT_EQ(screen->transform().Find("close") != nullptr, id != "policies" && id != "tutorial-ask")
            << id;
    }
}

TEST_F(GateScene, OutsideTheTutorialEveryGateLetsItsButtonWorkAndAPressChangesNoStep) {
    Frames(1);
    SkipPrompts();
    HoldClock(TimeManager::GetTime());
    // The list is taken once, before the first press, so screens opened or closed by the presses
    // do not change which gates are visited.
    for (ButtonBlocker* gate : Gates(phone())) {
        // Called by hand, so the button follows the current state without a whole frame running
        // between presses.
        gate->Update();
        EXPECT_TRUE(gate->myButton->interactable()) << gate->myAction;
        Press(*gate);
        EXPECT_EQ(Tutorial::tutorialPhase, 0) << gate->myAction;
        EXPECT_FALSE(Tutorial::inTutorial);
    }
}

TEST_F(GateScene, InTheTutorialOnlyTheStepsGateWorksAndItsPressEndsTheStepOnce) {
    Frames(1);
    SkipPrompts();
    HoldClock(TimeManager::GetTime());
    const std::vector<std::string> keys = {"desk",  "apps",    "shop",     "camera",
                                           "stash", "analyze", "messages", "close"};
    Tutorial::inTutorial = true;
    for (const std::string& key : keys) {
        // A step of this key, then a reading step the press moves on to.
        Tutorial::tutorial = {Tutorial::TutorialPhase(), Tutorial::TutorialPhase()};
        Tutorial::tutorial[0].advanceAction = key;
        Tutorial::tutorial[1].advanceAction = "auto";
        // The previous key's press left the phase at 1, so each round has to start it again from
        // 0.
        Tutorial::tutorialPhase = 0;
        ButtonBlocker* pressed = nullptr;
        for (ButtonBlocker* gate : Gates(phone())) {
            gate->Update();
            EXPECT_EQ(gate->myButton->interactable(), gate->myAction == key)
                << gate->myAction << " on " << key;
            // Keys such as apps and close have several gates. The first one found is pressed, but
            // the loop goes on so that the rest are checked as well.
            if (gate->myAction == key && pressed == nullptr) {
                pressed = gate;
            }
        }
        ASSERT_NE(pressed, nullptr) << key;
        Press(*pressed);
        EXPECT_EQ(Tutorial::tutorialPhase, 1) << key;
        // Read before another update, so the press itself must have switched the button off. The
        // update after it must keep it off, as the phase now points at the auto step.
        EXPECT_FALSE(pressed->myButton->interactable()) << key;
        pressed->Update();
        EXPECT_FALSE(pressed->myButton->interactable()) << key << " after its step";
    }
}

TEST_F(GateScene, AGateWhoseActionReportsItselfOnlyEnablesItsButton) {
    Frames(1);
    SkipPrompts();
    // A button of the test's own, gated with the same key as the current step, so that its click
    // has no action besides what the gate adds.
    kiln::ui::Button& buy = screen_widgets::PushButton(phone().gameObject(), "buy", "Buy",
                                                       screen_widgets::At({540, 600}, {400, 120}), nullptr);
    ButtonBlocker& gate = screen_widgets::Gate(buy, "buy", screen_widgets::GatePress::EnablesOnly);
    Tutorial::inTutorial = true;
    Tutorial::tutorial = {Tutorial::TutorialPhase(), Tutorial::TutorialPhase()};
    Tutorial::tutorial[0].advanceAction = "buy";
    gate.Update();
    EXPECT_TRUE(buy.interactable());
    buy.onClick().Invoke(buy);
    // The press leaves the phase alone: with this kind of gate, moving the step on is left to the
    // action behind the button.
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
}

}  // namespace
}  // namespace wispdeck::testing
