/*
 * Checks when a gated button may be pressed, given the shared Tutorial state, the gate's key and
 * its default state. The gate writes the button's interactable flag on each frame it runs, and
 * ButtonPress shuts the button at once and may move the tutorial on by one step. Tests therefore
 * set the Tutorial fields first, run a frame, and only then look at the button.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "phone/ButtonBlocker.h"
#include "phone/Tutorial.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class ButtonBlockerTest : public kiln::testing::KilnTest {
protected:
    ButtonBlockerTest() {
        // Tutorial keeps its state in statics that outlive a test, so it is reset on the way in as
        // well as in the destructor; otherwise one test's step would leak into the next.
        Tutorial::ResetForTests();
        // The order matters, as tutorialPhase indexes these rows: 0 is "desk", 1 and 3 are the
        // evidence steps, 2 is "close" and 4 is "auto".
        for (const char* action : {"desk", "evidencemotion", "close", "evidenceemf", "auto"}) {
            Tutorial::tutorial.emplace_back("", 0.05f, nullptr, action, glm::vec3(0), glm::vec3(0), "", 0);
        }
    }
    ~ButtonBlockerTest() override { Tutorial::ResetForTests(); }

    ButtonBlocker& Gate(std::string key, bool defaultState = true) {
        // Gate and button sit on one object, and the key serves as both the object's name and the
        // gate's action.
        kiln::GameObject& object = engine().CreateUiObject(key);
        auto& gate = object.AddComponent<ButtonBlocker>();
        gate.myButton = object.AddComponent<kiln::ui::Button>();
        gate.myAction = std::move(key);
        gate.defaultState = defaultState;
        return gate;
    }
    bool Works(const ButtonBlocker& gate) const { return gate.myButton->interactable(); }
};

TEST_F(ButtonBlockerTest, TheButtonWorksOnlyWhereTheGateAllowsIt) {
    struct Case {
        const char* name;
        bool inTutorial;
        int step;
        const char* key;
        bool defaultState;
        bool works;
    };
    // Inside the tutorial a key has to match the action of the current row, while "capture"
    // matches the evidence rows 1 and 3 instead. A false defaultState shuts the button in and out
    // of the tutorial, and step 9 lies beyond the five rows, so nothing matches there.
    const Case cases[] = {
        {"outside, open", false, 0, "stash", true, true},
        {"outside, held shut", false, 0, "desk", false, false},
        {"its own step", true, 0, "desk", true, true},
        {"its own step but held shut", true, 0, "desk", false, false},
        {"another step", true, 2, "desk", true, false},
        {"capture on an evidence step", true, 1, "capture", true, true},
        {"capture on another evidence step", true, 3, "capture", true, true},
        {"capture held shut on an evidence step", true, 1, "capture", false, false},
        {"capture on a step that is no evidence step", true, 0, "capture", true, false},
        {"capture on the reading step", true, 4, "capture", true, false},
        {"capture outside", false, 4, "capture", true, true},
        {"past the table's end", true, 9, "desk", true, false},
    };
    for (const Case& c : cases) {
        Tutorial::inTutorial = c.inTutorial;
        Tutorial::tutorialPhase = c.step;
        ButtonBlocker& gate = Gate(c.key, c.defaultState);
        // The button starts in the opposite state, so the expected one can only come from the
        // gate's own frame and not from a value left as it was.
        gate.myButton->SetInteractable(!c.works);
        RunFrames(1);
        EXPECT_EQ(Works(gate), c.works) << c.name;
        // Allows is asked directly too, so the rule and the flag written to the button cannot
        // drift apart.
        EXPECT_EQ(gate.Allows(), c.works) << c.name;
        engine().Destroy(gate.gameObject());
    }
}

TEST_F(ButtonBlockerTest, APressEndsItsStepOnceAndTheButtonStaysShutAfterIt) {
    Tutorial::inTutorial = true;
    ButtonBlocker& gate = Gate("desk");
    RunFrames(1);
    ASSERT_TRUE(Works(gate));
    // The fixture connects nothing to onClick, so this listener is the only way from Press to
    // ButtonPress. It holds the gate by reference, which is fine as the gate is not destroyed
    // within the test.
    const kiln::Connection pressed = gate.myButton->onClick().AddListener([&gate] { gate.ButtonPress(); });
    gate.myButton->Press();
    EXPECT_EQ(Tutorial::tutorialPhase, 1);
    // No frame has run since the press: the button must shut within the call, or a second press in
    // the same frame could end the next step as well.
    EXPECT_FALSE(Works(gate));
    gate.myButton->Press();  // not interactable: nothing
    EXPECT_EQ(Tutorial::tutorialPhase, 1);
    // The step is now 1, "evidencemotion", which does not match "desk", so later frames keep the
    // button shut.
    RunFrames(3);
    EXPECT_FALSE(Works(gate));
}

TEST_F(ButtonBlockerTest, OutsideTheTutorialAPressChangesNoTutorialStateAndTheButtonReopens) {
    ButtonBlocker& gate = Gate("close");
    // Marker values: a press that touched the tutorial's text state would change them.
    Tutorial::speedingText = true;
    Tutorial::autoProgress = 0.5f;
    RunFrames(1);
    gate.ButtonPress();
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    EXPECT_TRUE(Tutorial::speedingText);
    EXPECT_EQ(Tutorial::autoProgress, 0.5f);
    // Even outside the tutorial a press shuts the button, but just until the next frame applies
    // the rule again.
    EXPECT_FALSE(Works(gate));
    RunFrames(1);
    EXPECT_TRUE(Works(gate));
}

TEST_F(ButtonBlockerTest, TheGateLeavesTheButtonsEnabledFlagToItsScreen) {
    ButtonBlocker& gate = Gate("stash", false);
    // Enabled and interactable are crossed in both directions, on with shut and then off with
    // open, to show that the gate writes only the second flag.
    gate.myButton->SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(gate.myButton->enabled());
    EXPECT_FALSE(Works(gate));
    gate.myButton->SetEnabled(false);
    gate.defaultState = true;
    RunFrames(1);
    EXPECT_FALSE(gate.myButton->enabled());
    EXPECT_TRUE(Works(gate));
}

TEST_F(ButtonBlockerTest, AGateWithoutAButtonDoesNothing) {
    ButtonBlocker& gate = engine().CreateObject("loose").AddComponent<ButtonBlocker>();
    gate.myAction = "desk";
    // myButton is left unset, so both the frame update and ButtonPress have to cope with an empty
    // reference.
    RunFrames(2);
    gate.ButtonPress();
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
}

}  // namespace
}  // namespace wispdeck
