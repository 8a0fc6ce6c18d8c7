/*
 * Exercises the daily reward screen against the saved game data: what each step of the five-step
 * streak pays, how the widgets change after a claim, and how step numbers outside the streak are
 * treated. The screen is built hidden and its parts are wired before Show activates it and runs a
 * frame. One showing pays once, so a test that wants another payment must hide the screen and show
 * it again. Balances, the next step and the claim time all live in the manager's gameData, which
 * tests read and also overwrite to set up a case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "phone/DailyReward.h"
#include "state/TimeManager.h"
#include "tests/phone/PhoneTest.h"

namespace wispdeck {
namespace {

class DailyRewardTest : public testing::PhoneTest {
protected:
    DailyRewardTest() {
        kiln::GameObject& screen = daily.gameObject();
        daily.claimButton = Child(screen, "ClaimReward").AddComponent<kiln::ui::Button>();
        daily.claimButtonText =
            Child(daily.claimButton->gameObject(), "label").AddComponent<kiln::ui::Text>();
        daily.comeBack = Child(screen, "comeBack");
        daily.closeButton = Child(screen, "close").AddComponent<kiln::ui::Button>();
        for (kiln::Ref<kiln::ui::Image>* image :
             {&daily.reward1, &daily.reward2, &daily.reward3, &daily.reward4, &daily.reward5}) {
            *image = Child(screen, "reward").AddComponent<kiln::ui::Image>();
        }
        // Sets the start of the clock to a fixed value, so claim times do not depend on when the
        // test runs.
        TimeManager::ntpTimeStart = 42'000'000'000'000'000;
    }
    kiln::GameObject& Child(kiln::GameObject& parent, std::string name) {
        kiln::GameObject& child = engine().CreateUiObject(std::move(name));
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
    void Show() {
        // The frame after activation lets the screen bring its widgets in line with the game data
        // before a test looks at them.
        daily.gameObject().SetActive(true);
        RunFrames(1);
    }
    bool Shown(const kiln::Component& part) const { return part.gameObject().activeSelf(); }

    // The screen, hidden until Show.
    DailyReward& MakeScreen() {
        kiln::GameObject& screen = engine().CreateUiObject("daily");
        screen.SetActive(false);
        return screen.AddComponent<DailyReward>();
    }

    // This initializer runs after the PhoneTest base is built and before the constructor body, so
    // the engine is ready for MakeScreen and the body can already use daily.
    DailyReward& daily = MakeScreen();
};

TEST_F(DailyRewardTest, TheStreakPaysItsFiveStepsAndStartsOver) {
    GameData& data = manager.gameData;
    struct Expected {
        int experience, money, tickets;
        std::int64_t skipTime;
    };
    // Running totals after each claim, not single payments. Row by row the gains are 100
    // experience, 36'000'000'000 skip time, 72'000'000'000 more, 100 money and 2 tickets; the
    // sixth claim pays the first step's 100 experience again.
    const Expected after[] = {
        {100, 1000, 0, 0},
        {100, 1000, 0, 36'000'000'000},
        {100, 1000, 0, 108'000'000'000},
        {100, 1100, 0, 108'000'000'000},
        {100, 1100, 2, 108'000'000'000},
        {200, 1100, 2, 108'000'000'000},
    };
    // The money column counts from this starting balance, so the test stops here if it differs.
    ASSERT_EQ(data.money, 1000);
    for (int claim = 0; claim < 6; ++claim) {
        // Hiding and showing again starts an unclaimed showing; without it only the first of the
        // six claims would pay.
        daily.gameObject().SetActive(false);
        Show();
        // Moves the clock between claims, so a claim time left over from the previous round would
        // be noticed.
        TimeManager::ticksPassed = claim * 1000;
        daily.ClaimReward();
        EXPECT_EQ(data.experience, after[claim].experience) << claim;
        EXPECT_EQ(data.money, after[claim].money) << claim;
        EXPECT_EQ(data.skipTickets, after[claim].tickets) << claim;
        EXPECT_EQ(data.skipTime, after[claim].skipTime) << claim;
        // The step wraps after the fifth claim: claim 4 gives (4 + 1) % 5 = 0.
        EXPECT_EQ(data.nextDailyReward, (claim + 1) % 5) << claim;
        EXPECT_EQ(data.prevDailyRewardClaimedTime, TimeManager::GetTime()) << claim;
        EXPECT_TRUE(manager.fileWriting) << claim;
        // The save started by this claim has to finish first, so that fileWriting in the next
        // round can only be true because of the next claim.
        RunUntilWritten(manager);
    }
}

TEST_F(DailyRewardTest, ASecondPressInTheSameShowingPaysNothing) {
    Show();
    daily.ClaimReward();
    RunFrames(400);  // past the claim pause: the showing still counts as claimed
    // Copies the whole record, so the comparison below covers more than the balances.
    const GameData paid = manager.gameData;
    daily.ClaimReward();
    EXPECT_EQ(manager.gameData, paid);
}

TEST_F(DailyRewardTest, AClaimSwapsTheClaimButtonForTheComeBackPanel) {
    Show();
    EXPECT_TRUE(Shown(*daily.claimButton));
    EXPECT_FALSE(daily.comeBack->activeSelf());
    EXPECT_FALSE(Shown(*daily.closeButton));
    EXPECT_EQ(daily.claimButtonText->text(), "Claim x2 Reward");
    daily.ClaimReward();
    // The widgets are compared after a frame, not straight after the claim.
    RunFrames(1);
    EXPECT_FALSE(Shown(*daily.claimButton));
    EXPECT_TRUE(daily.comeBack->activeSelf());
    EXPECT_TRUE(Shown(*daily.closeButton));
    // The next showing starts unclaimed.
    daily.gameObject().SetActive(false);
    Show();
    EXPECT_TRUE(Shown(*daily.claimButton));
    EXPECT_FALSE(daily.comeBack->activeSelf());
}

TEST_F(DailyRewardTest, TheStepImagesShowWhatIsPaidTodayAndWhatIsToCome) {
    const kiln::Color grey{0.5f, 0.5f, 0.5f, 1};
    const kiln::Color yellow{1, 0.92156863f, 0.015686275f, 1};
    const kiln::Color white{1, 1, 1, 1};
    struct Case {
        int next;
        kiln::Color colors[5];
        int enlarged;  // -1 for none
    };
    // Images before `next` are grey, the one at `next` is yellow and enlarged, and later ones are
    // white. For next = 2 that gives two grey, the third yellow at scale 1.1 and two white. At 5
    // and 9 each image lies before `next`, so all are grey and none is enlarged.
    const Case cases[] = {
        {0, {yellow, white, white, white, white}, 0}, {2, {grey, grey, yellow, white, white}, 2},
        {4, {grey, grey, grey, grey, yellow}, 4},     {5, {grey, grey, grey, grey, grey}, -1},
        {9, {grey, grey, grey, grey, grey}, -1},
    };
    Show();
    const kiln::Ref<kiln::ui::Image>* images[] = {&daily.reward1, &daily.reward2, &daily.reward3,
                                                  &daily.reward4, &daily.reward5};
    for (const Case& c : cases) {
        // The step is changed while the screen stays shown, so each frame must restore images from
        // the previous case, including a scale of 1.1 back to 1.
        manager.gameData.nextDailyReward = c.next;
        RunFrames(1);
        for (int i = 0; i < 5; ++i) {
            const kiln::ui::Image& image = **images[i];
            EXPECT_EQ(image.color(), c.colors[i]) << c.next << " image " << i;
            const float scale = i == c.enlarged ? 1.1f : 1.0f;
            EXPECT_EQ(image.transform().localScale(), glm::vec3(scale)) << c.next << " image " << i;
        }
    }
}

TEST_F(DailyRewardTest, AStepOutOfTheStreakPaysNothingAndStartsOver) {
    // Valid steps run from 0 to 4. A claim at 7 moves the streak back to 0 and leaves money and
    // experience alone.
    manager.gameData.nextDailyReward = 7;
    Show();
    const GameData before = manager.gameData;
    daily.ClaimReward();
    EXPECT_EQ(manager.gameData.nextDailyReward, 0);
    EXPECT_EQ(manager.gameData.money, before.money);
    EXPECT_EQ(manager.gameData.experience, before.experience);
}

TEST_F(DailyRewardTest, APaymentSaturatesAtTheLargestBalance) {
    manager.gameData.nextDailyReward = 3;
    // Step 3 pays 100 money and only 10 fit below the largest int, so a plain addition would
    // overflow; the balance must stop at the limit.
    manager.gameData.money = std::numeric_limits<int>::max() - 10;
    Show();
    daily.ClaimReward();
    EXPECT_EQ(manager.gameData.money, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace wispdeck
