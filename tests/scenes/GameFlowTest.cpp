/*
 * Steps the game scene frame by frame and checks which screen the phone is brought to, from the
 * first policies question to the review and daily reward prompts. The tests set the save, the
 * clock and the tutorial flag, run a few frames and read the current menu or the saved values. A
 * timed prompt is tried at its exact limit, where nothing may happen, and then just past it. Other
 * prompts that could take the screen have to be answered or put off first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "phone/Tutorial.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

using GameFlow = GameSceneTest;

TEST_F(GameFlow, AFreshSaveAsksThePoliciesThenTheTutorialQuestionEveryFrameUntilAnswered) {
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ASSERT_EQ(phone().currentMenu, "policies") << "frame " << i;
    }
    Settle();
    EXPECT_TRUE(hub().firstTime);
    save().gameData.agreedToPolicies = true;
    phone().SetCurrentMenu("default");
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ASSERT_EQ(phone().currentMenu, "tutorial-ask") << "frame " << i;
        phone().currentMenu = "none";  // another screen does not end the question
    }
    hub().DeclineTutorial();
    EXPECT_FALSE(hub().firstTime);
    // With the clock held and the last claim set to the same moment, no daily reward is due that
    // could replace the "none" screen in the next five frames.
    HoldClock(TimeManager::GetTime());
    save().gameData.prevDailyRewardClaimedTime = TimeManager::GetTime();
    Frames(5);
    EXPECT_EQ(phone().currentMenu, "none");
}

TEST_F(GameFlow, AcceptingTheTutorialLoadsThePreGameScene) {
    Settle();
    save().gameData.agreedToPolicies = true;
    Frames(1);
    ASSERT_EQ(phone().currentMenu, "tutorial-ask");
    hub().LaunchTutorial();
    EXPECT_FALSE(hub().firstTime);
    EXPECT_TRUE(Tutorial::inTutorial);
    // The frames let the scene change happen. The Controller goes with the old scene while the
    // GameManager lives on, so the checks from here ask the engine and not the hub or the phone.
    Frames(2);
    EXPECT_EQ(engine().activeSceneName(), "PreGame");
    EXPECT_TRUE(Logged("PreGame placeholder"));
    EXPECT_EQ(engine().Find("Controller"), nullptr);
    EXPECT_NE(engine().Find("GameManager"), nullptr);
}

TEST_F(GameFlow, TheReviewWindowWaitsMoreThanOneHundredDays) {
    Frames(1);
    SkipPrompts();
    // Ticks are 100 ns long, so this is 4,000,000,000 seconds, over 126 years. Taking a hundred
    // days off it stays well above zero.
    constexpr std::int64_t kNow = 40'000'000'000'000'000;
    HoldClock(kNow);
    // A claim made just now keeps the daily reward from taking the screen in place of the review.
    save().gameData.prevDailyRewardClaimedTime = kNow;
    hub().toolDeskSpawned = true;
    phone().currentMenu = "default";
    hub().requestReview = true;
    // An age of exactly the spacing is not enough, and the request stays pending. One tick more
    // opens the window, which uses up the request and stamps the present time, so the next wait
    // counts from here.
    save().gameData.prevReviewRequest = kNow - Controller::kReviewSpacing;
    Frames(3);
    EXPECT_EQ(phone().currentMenu, "default");
    EXPECT_TRUE(hub().requestReview);
    save().gameData.prevReviewRequest = kNow - Controller::kReviewSpacing - 1;
    Frames(1);
    EXPECT_EQ(phone().currentMenu, "review");
    EXPECT_FALSE(hub().requestReview);
    EXPECT_EQ(save().gameData.prevReviewRequest, kNow);
}

TEST_F(GameFlow, TheDailyRewardComesMoreThanTwentyHoursAfterTheLastClaim) {
    Frames(1);
    SkipPrompts();
    constexpr std::int64_t kNow = 40'000'000'000'000'000;
    HoldClock(kNow);
    // The limit itself is still too early; the claim has to be at least one tick older.
    save().gameData.prevDailyRewardClaimedTime = kNow - Controller::kDailySpacing;
    Frames(3);
    EXPECT_EQ(phone().currentMenu, "none");
    save().gameData.prevDailyRewardClaimedTime = kNow - Controller::kDailySpacing - 1;
    Frames(1);
    EXPECT_EQ(phone().currentMenu, "daily");
}

TEST_F(GameFlow, TheDailyRewardWaitsForAValidClockAndStaysAwayInTheTutorial) {
    Frames(1);
    SkipPrompts();
    constexpr std::int64_t kNow = 40'000'000'000'000'000;
    HoldClock(kNow);
    // A claim at tick 0 is long overdue, so just the invalid clock, and after it the tutorial,
    // hold the reward back. Lifting the second block brings the screen up on the next frame: the
    // reward was delayed, not lost.
    save().gameData.prevDailyRewardClaimedTime = 0;
    TimeManager::validTime = false;
    Frames(2);
    EXPECT_EQ(phone().currentMenu, "none");
    TimeManager::validTime = true;
    Tutorial::inTutorial = true;
    Frames(2);
    EXPECT_EQ(phone().currentMenu, "none");
    Tutorial::inTutorial = false;
    Frames(1);
    EXPECT_EQ(phone().currentMenu, "daily");
}

TEST_F(GameFlow, TheStreakResetsMoreThanFortyEightHoursAfterAClaimEvenInTheTutorial) {
    Frames(1);
    SkipPrompts();
    constexpr std::int64_t kNow = 40'000'000'000'000'000;
    HoldClock(kNow);
    save().gameData.nextDailyReward = 3;
    // A claim exactly as old as the limit keeps the streak at 3; one tick more sets it back to 0.
    save().gameData.prevDailyRewardClaimedTime = kNow - Controller::kStreakBreak;
    Frames(2);
    EXPECT_EQ(save().gameData.nextDailyReward, 3);
    save().gameData.prevDailyRewardClaimedTime = kNow - Controller::kStreakBreak - 1;
    Frames(1);
    EXPECT_EQ(save().gameData.nextDailyReward, 0);

    // The tutorial's clock is the device's own.
    Tutorial::inTutorial = true;
    // The device clock is not held and moves on while the frames run, so a margin of one tick
    // would be gone at once. A second on either side of the limit leaves room for the frames.
    constexpr std::int64_t kSecond = 10'000'000;
    save().gameData.nextDailyReward = 2;
    save().gameData.prevDailyRewardClaimedTime =
        TimeManager::DeviceTicks() - Controller::kStreakBreak + kSecond;
    Frames(2);
    EXPECT_EQ(save().gameData.nextDailyReward, 2);
    save().gameData.prevDailyRewardClaimedTime =
        TimeManager::DeviceTicks() - Controller::kStreakBreak - kSecond;
    Frames(1);
    EXPECT_EQ(save().gameData.nextDailyReward, 0);
}

TEST_F(GameFlow, ReloadingTheSceneKeepsTheOneManagerAndBuildsANewPhone) {
    Settle();
    // These references are taken before the reload and follow the objects themselves: the
    // manager's must still match afterwards, and the phone's must have become null because its
    // object is gone.
    const kiln::Ref<kiln::GameObject> manager = engine().Find("GameManager");
    const kiln::Ref<MainUI> oldPhone = phone();
    engine().LoadScene(engine().activeSceneName());
    Frames(2);
    EXPECT_EQ(engine().FindGameObjectsWithTag("GameManager").size(), 1u);
    EXPECT_EQ(kiln::Ref<kiln::GameObject>(engine().Find("GameManager")), manager);
    EXPECT_FALSE(oldPhone);
    // The surviving manager has to be linked to the new Controller, or it would keep pointing at
    // the one that went with the old scene.
    EXPECT_EQ(save().controlScript, kiln::Ref<Controller>(hub()));
    EXPECT_EQ(phone().currentMenu, "policies");
}

}  // namespace
}  // namespace wispdeck::testing
