/*
 * Checks how the static tutorial state steps forward and how the current step is looked up,
 * including positions outside the step table. That state is shared by the whole process, so the
 * fixture resets it around the tests.
 */
#include <gtest/gtest.h>

#include "phone/Tutorial.h"

namespace wispdeck {
namespace {

class TutorialState : public ::testing::Test {
protected:
    // Resetting on both sides means a test neither inherits flags or table rows nor leaves
    // inTutorial set for whatever runs next.
    TutorialState() { Tutorial::ResetForTests(); }
    ~TutorialState() override { Tutorial::ResetForTests(); }
};

TEST_F(TutorialState, AdvancingOutsideTheTutorialChangesNothing) {
    Tutorial::speedingText = true;
    Tutorial::autoProgress = 0.5f;
    // inTutorial is false after the reset, so the call must leave phase, typing flag and delay
    // alone.
    Tutorial::AdvanceTutorial();
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    EXPECT_TRUE(Tutorial::speedingText);
    EXPECT_EQ(Tutorial::autoProgress, 0.5f);
}

TEST_F(TutorialState, AdvancingInsideMovesOneStepAndClearsTypingAndReadingDelay) {
    Tutorial::inTutorial = true;
    for (int step = 1; step <= 3; ++step) {
        Tutorial::speedingText = true;
        Tutorial::autoProgress = 0.9f;
        Tutorial::AdvanceTutorial();
        EXPECT_EQ(Tutorial::tutorialPhase, step);
        EXPECT_FALSE(Tutorial::speedingText);
        EXPECT_EQ(Tutorial::autoProgress, 0.0f);
    }
}

TEST_F(TutorialState, TheCurrentStepIsReadOnlyWithinTheTable) {
    EXPECT_EQ(Tutorial::CurrentPhase(), nullptr);
    EXPECT_EQ(Tutorial::CurrentAction(), "");
    Tutorial::tutorial.emplace_back("Hello", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(1, 2, 0), "", 0);
    Tutorial::tutorial.emplace_back("Snap", 0.05f, nullptr, "evidencemotion", glm::vec3(0), glm::vec3(0),
                                    "desk", 25);
    EXPECT_EQ(Tutorial::CurrentAction(), "auto");
    Tutorial::tutorialPhase = 1;
    EXPECT_EQ(Tutorial::CurrentAction(), "evidencemotion");
    EXPECT_EQ(Tutorial::CurrentPhase()->moneyChange, 25);
    // With two rows, 2 is the first position past the end and -1 lies before the start.
    for (int outside : {2, 126, -1}) {
        Tutorial::tutorialPhase = outside;
        EXPECT_EQ(Tutorial::CurrentPhase(), nullptr) << outside;
        EXPECT_EQ(Tutorial::CurrentAction(), "") << outside;
    }
}

}  // namespace
}  // namespace wispdeck
