/*
 * Checks what collecting a finished analysis pays and what it leaves behind in the save, the phone
 * and the hub. The tests put a photo on the desk, mark the standing request as analysing it, let a
 * frame refresh the analyze screen and then press its collect button. Most set the request's times
 * directly, so an analysis is ready at once on the held clock; the tutorial test has the screen
 * start the analysis itself and waits it out. Rounding, bonus, int limits, the review request and
 * a photo that has vanished are covered in turn.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "evidence/AddStashEvidenceButton.h"
#include "evidence/AnalyzeUI.h"
#include "phone/Tutorial.h"
#include "tests/scenes/AnalyzeSceneTest.h"

namespace wispdeck::testing {
namespace {

using AnalyzeCollect = AnalyzeScene;

constexpr int kIntMax = std::numeric_limits<int>::max();

// One row of the reward table. The score times the multiplier is rounded first and doubled
// afterwards if the bonus type matches the photo's kind or its type "photo": 12.5 becomes 12 and
// then 24, not 25, and 13.5 becomes 14 and then 28, not 27.
struct RewardCase {
    const char* what;
    const char* kind;
    int pixels;
    int frame;  // the photo's width and height
    float multiplier;
    const char* bonusType;
    int money;  // before the collect
    int reward;
    int paidMoney;  // after it
};

// The last row scores 30 * 30 = 900, and 900 * 1e7 = 9e9 is past the int range even before its
// bonus doubles it. In the row before, the balance has room for only 4 of the 10 it is paid, while
// the reward text and the icon counts still go by the full 10.
TEST_F(AnalyzeCollect, PaysTheRoundedRewardOnceInMoneyAndExperienceAndEmptiesTheSlot) {
    // A candle pixel scores 5, a handprint pixel 30, with the photo's entry in its centre.
    const std::vector<RewardCase> cases = {
        {"10.3 rounds down", "candle", 1, 128, 2.06f, "video", 1000, 10, 1010},
        {"a tie of 12.5 goes to the even 12", "candle", 1, 128, 2.5f, "video", 1000, 12, 1012},
        {"a tie of 13.5 goes to the even 14", "candle", 1, 128, 2.7f, "video", 1000, 14, 1014},
        {"the bonus type doubles 10", "candle", 1, 128, 2.06f, "candle", 1000, 20, 1020},
        {"the bonus type doubles 12", "candle", 1, 128, 2.5f, "photo", 1000, 24, 1024},
        {"the bonus type doubles 14", "candle", 1, 128, 2.7f, "candle", 1000, 28, 1028},
        {"7 flies one icon", "candle", 1, 128, 1.4f, "video", 1000, 7, 1007},
        {"4 flies none", "candle", 1, 128, 0.8f, "video", 1000, 4, 1004},
        // An entry far off a one-pixel frame's centre gives a negative centring factor.
        {"a negative score pays nothing", "candle", 1, 1, 1, "video", 1000, 0, 1000},
        {"a balance near the top saturates", "candle", 1, 128, 2, "video", kIntMax - 4, 10, kIntMax},
        {"a reward beyond the int range is held at its top", "handprint", 30, 128, 1e7f, "handprint", 0,
         kIntMax, kIntMax},
    };
    // Were the product a little above 13.5, plain rounding would give 14 too and the row would say
    // nothing about ties. The 12.5 row rules out rounding halves up, this one rounding them down.
    ASSERT_EQ(5 * 2.7f, 13.5f) << "the tie must be exact in single precision";
    // Without its hub the manager does not pick the next bonus type, so the cleared one stays readable.
    save().controlScript = {};
    Open();
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = AddPhoto(c.kind, c.pixels, c.frame);
        Analysing(id, 0);
        GameData& data = save().gameData;
        data.money = c.money;
        // Experience starts from the same figure as money, so paidMoney serves as the expected
        // value for both, at the int limit too.
        data.experience = c.money;
        data.bonusType = c.bonusType;
        hub().analysisRewardMultiplier = c.multiplier;
        Frames(1);
        const std::string reward = std::to_string(c.reward);
        EXPECT_EQ(Analyze().collectText->text(), "Reward: $" + reward + " + " + reward + "XP");
        ASSERT_TRUE(Shown("collect"));
        EXPECT_FALSE(Shown("ticket"));
        EXPECT_FALSE(Shown("time"));

        // Has to come before the tap: the icons the collect asks for then stay in the counts read
        // below instead of being flown.
        HoldRewardIcons();
        Tap("collect");
        EXPECT_EQ(save().gameData.money, c.paidMoney);
        EXPECT_EQ(save().gameData.experience, c.paidMoney);
        // One icon stands for 5 of the reward and the rest is dropped by integer division: 7 gives
        // 1, 4 gives 0, 14 gives 2.
        EXPECT_EQ(phone().zoomerMoneyNeeded, c.reward / 5);
        EXPECT_EQ(phone().zoomerXpNeeded, c.reward / 5);
        // In this table "video" is the one bonus type that matches no photo. A bonus that was used
        // is cleared, one that was not stays.
        const bool bonus = std::string(c.bonusType) != "video";
        EXPECT_EQ(save().gameData.bonusType, bonus ? "" : "video");
        EXPECT_EQ(save().GetEvidenceFromId(id), nullptr);
        EXPECT_EQ(Serial().evidenceUploading, "");
        EXPECT_EQ(Analyze().submitButton->myEvidence, "");
        EXPECT_TRUE(save().fileWriting);
        // The fixture sets the last review request to kNow, so too little time has passed for
        // another.
        EXPECT_FALSE(hub().requestReview);
        EXPECT_EQ(TakeBanner(), "");
        Frames(1);
        EXPECT_FALSE(Shown("collect")) << "a collected analysis leaves the request idle";
        // Lets the write started by the collect finish before the next row changes the save.
        Settle();
    }
}

TEST_F(AnalyzeCollect, AsksForTheReviewOnlyMoreThanOneHundredDaysAfterTheLastRequest) {
    struct Case {
        std::int64_t since;
        bool asked;
    };
    // Both sides of the limit, in clock ticks: a wait of exactly kReviewSpacing does not ask yet,
    // one tick more does.
    const std::vector<Case> cases = {{Controller::kReviewSpacing, false},
                                     {Controller::kReviewSpacing + 1, true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        // The second row's true must come from its own collect, so the flag is put back before
        // each one.
        hub().requestReview = false;
        save().gameData.prevReviewRequest = kNow - c.since;
        Analysing(AddPhoto(), 0);
        Frames(1);
        Tap("collect");
        // Proves that the tap really collected; otherwise a missed press would pass for "not
        // asked" in the first row.
        EXPECT_EQ(Serial().evidenceUploading, "");
        EXPECT_EQ(hub().requestReview, c.asked);
        Settle();
    }
}

TEST_F(AnalyzeCollect, AMissingEvidencePaysNothingAndClearsTheRequestWithAWarning) {
    const std::string id = AddPhoto();
    Analysing(id, 0);
    // Removal has to follow Analysing, which looks the photo up by id and writes to it without a
    // null check.
    save().RemoveEvidenceFromDesk(*save().GetEvidenceFromId(id));
    const int money = save().gameData.money;
    Open();
    EXPECT_TRUE(Logged("Analysis references missing evidence id: " + id));
    EXPECT_EQ(Serial().evidenceUploading, "");
    EXPECT_FALSE(Shown("collect"));
    EXPECT_EQ(save().gameData.money, money);
    EXPECT_EQ(Analyze().submitButton->myEvidence, "");
}

TEST_F(AnalyzeCollect, InTheTutorialTheAnalysisTakesFifteenSecondsAndPaysFiveHundredOnly) {
    const std::string id = AddPhoto("handprint", 30);
    Settle();
    const int experience = save().gameData.experience;
    // With the last request at 0 the review is long overdue, so the false flag at the end shows
    // that the tutorial holds it back.
    save().gameData.prevReviewRequest = 0;
    Tutorial::inTutorial = true;
    const std::vector<std::string> keys = {"auto", "auto", "auto", "analysiscomplete", "collect", "close"};
    // Each phase waits for the action named at its index. Starting at phase 3, the ready analysis
    // moves it to 4 and the collect press to 5.
    Tutorial::tutorial.assign(keys.size(), Tutorial::TutorialPhase());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Tutorial::tutorial[i].advanceAction = keys[i];
    }
    Tutorial::tutorialPhase = 3;
    // Nothing calls Analysing here: opening the screen with a photo selected starts the analysis,
    // and its times are read back from the request.
    hub().selectedEvidences = {id};
    Open();
    const std::int64_t start = Serial().timeUploadStart;
    EXPECT_EQ(Serial().timeUploadEnd - start, AnalyzeUI::kTutorialAnalysisTicks);
    ASSERT_EQ(Serial().evidenceUploading, id);
    const int money = save().gameData.money;

    // The button shows only once the analysis is ready; the handler itself refuses silently before.
    EXPECT_FALSE(Shown("collect"));
    Analyze().Collect();
    Frames(1);
    EXPECT_EQ(TakeBanner(), "");
    EXPECT_EQ(save().gameData.money, money);
    EXPECT_EQ(Tutorial::tutorialPhase, 3);

    // Measured from the request's own start, because the analysis began inside Open and some of
    // its time may be gone by now.
    while (TimeManager::GetTime() < start + AnalyzeUI::kTutorialAnalysisTicks) {
        Frames(1, 0.25f);
    }
    Frames(1);
    EXPECT_EQ(Tutorial::tutorialPhase, 4) << "a ready analysis ends the step that waits for it";
    // Outside the tutorial this photo would score 30 * 30 = 900. Here the pay is a flat 500, with
    // no experience and 500 / 5 = 100 money icons.
    EXPECT_EQ(Analyze().collectText->text(), "Reward: $500 + 0XP");
    HoldRewardIcons();
    Tap("collect");
    EXPECT_EQ(save().gameData.money, money + 500);
    EXPECT_EQ(save().gameData.experience, experience);
    EXPECT_EQ(phone().zoomerMoneyNeeded, 100);
    EXPECT_EQ(phone().zoomerXpNeeded, 0);
    EXPECT_EQ(save().GetEvidenceFromId(id), nullptr);
    EXPECT_EQ(Tutorial::tutorialPhase, 5) << "the collect press ends its own step";
    EXPECT_FALSE(hub().requestReview);
    EXPECT_NE(phone().currentMenu, "review");
}

}  // namespace
}  // namespace wispdeck::testing
