/*
 * Checks that a PrewatchedBubble turns the save manager's prewatchedAds into its hint text on each
 * frame. The fixture lets the manager's pending write finish, then builds the bubble on an
 * inactive object so that a test decides when it wakes. Tests change gameData directly and run a
 * frame before reading the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "phone/PrewatchedBubble.h"
#include "state/SaveManager.h"
#include "tests/state/StateTest.h"

namespace wispdeck {
namespace {

class PrewatchedBubbleTest : public testing::StateTest {
protected:
    PrewatchedBubbleTest() {
        RunFrames(1);
        RunUntilWritten(manager);
    }

    // A hint that waits, hidden, to be shown.
    PrewatchedBubble& MakeBubble(bool alwaysShow) {
        kiln::GameObject& object = engine().CreateUiObject("PrewatchHint");
        // Inactive before the component is added, so that myLegText and alwaysShow are set by the
        // time the bubble wakes.
        object.SetActive(false);
        auto& bubble = object.AddComponent<PrewatchedBubble>();
        bubble.myLegText = object.AddComponent<kiln::ui::Text>();
        bubble.alwaysShow = alwaysShow;
        return bubble;
    }

    SaveManager& manager = MakeManager();
};

TEST_F(PrewatchedBubbleTest, TheHintReadsTheStoredPrewatchCountEveryFrame) {
    PrewatchedBubble& bubble = MakeBubble(true);
    bubble.gameObject().SetActive(true);
    EXPECT_EQ(bubble.saveScript.get(), &manager);
    const std::string willShow =
        "Ad will show, try to keep device in the exact same position as the ad plays, you can prewatch ads "
        "on "
        "the main menu";
    struct Case {
        int prewatched;
        std::string text;
    };
    // Counts of 0 or less give the warning, and a positive count is printed as it stands. Ending
    // on 0 after 12 shows that the text follows the count back down.
    const Case cases[] = {
        {0, willShow},
        {-2, willShow},
        {1, "Ad will skip, you have 1 prewatches left"},
        {12, "Ad will skip, you have 12 prewatches left"},
        {0, willShow},
    };
    for (const Case& c : cases) {
        manager.gameData.prewatchedAds = c.prewatched;
        RunFrames(1);
        EXPECT_EQ(bubble.myLegText->text(), c.text) << c.prewatched;
    }
    EXPECT_TRUE(bubble.gameObject().activeSelf());
}

TEST_F(PrewatchedBubbleTest, WithoutAlwaysShowTheHintHidesAsSoonAsItIsShown) {
    PrewatchedBubble& bubble = MakeBubble(false);
    bubble.gameObject().SetActive(true);
    // No frame has run yet, so the hiding happens inside SetActive(true) itself.
    EXPECT_FALSE(bubble.gameObject().activeSelf());
    RunFrames(1);
    EXPECT_EQ(bubble.myLegText->text(), "") << "a hidden hint is not updated";
}

}  // namespace
}  // namespace wispdeck
