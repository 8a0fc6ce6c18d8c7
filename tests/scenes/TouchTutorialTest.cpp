#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "phone/Tutorial.h"
#include "tests/scenes/TouchTest.h"

namespace wispdeck::testing {
namespace {

using TouchTutorial = TouchTest;

TEST_F(TouchTutorial, ATapHurriesTheCaptionOrEndsAReadingStepWhereverItLands) {
    struct Case {
        std::string caption;
        std::int32_t typed;  // characters shown so far
        const char* action;
        float moved;  // in twentieths of the screen's height
        bool speeds;
        bool ends;
    };
    const Case cases[] = {
        {"Welcome!", 0, "auto", 0, true, false},  {"Welcome!", 6, "emf", 0, true, false},
        {"Welcome!", 7, "auto", 0, false, true},   // the last character is up: the step can end
        {"Welcome!", 7, "emf", 0, false, false},   // an action step waits for its action
        {"", 0, "auto", 0, false, true},           // nothing to type counts as typed
        {"Welcome!", 0, "auto", 1, false, false},  // a swipe is no tap
    };
    // The finger lands while taps on the room are held back, as they are over the interface: the
    // caption still hears it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.caption << "\" " << c.typed << ' ' << c.action);
        Tutorial::ResetForTests();
        Tutorial::tutorial = std::vector<Tutorial::TutorialPhase>(1);
        Tutorial::tutorial[0].captionText = c.caption;
        Tutorial::tutorial[0].advanceAction = c.action;
        Tutorial::currentChar = c.typed;
        Tutorial::inTutorial = true;
        hub().placingBlocked = 5;
        Touch(Middle(), {0, c.moved * ScreenHeight() / 20}, 0.1f);
        EXPECT_EQ(Tutorial::speedingText, c.speeds);
        EXPECT_EQ(Tutorial::autoProgress, c.ends ? 1 : 0);
        EXPECT_EQ(Tutorial::tutorialPhase, 0);
    }
    // Past the end of the table a tap finds no step and changes nothing.
    Tutorial::tutorialPhase = 1;
    Tap();
    EXPECT_FALSE(Tutorial::speedingText);
    EXPECT_EQ(Tutorial::autoProgress, 0);
}

}  // namespace
}  // namespace wispdeck::testing
