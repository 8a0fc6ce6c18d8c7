/*
 * Checks the two ways to shorten a running analysis, banked time and tickets, together with the
 * banners shown when a press is refused and the dial that displays the banked time. Each test sets
 * the request's remaining ticks against the held clock and presses the real buttons, or calls a
 * handler directly where its button is hidden. A successful shortcut moves the request's end time
 * and starts a save write. Another shortcut is refused while that write runs, so the tests settle
 * between presses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "evidence/AnalyzeUI.h"
#include "tests/scenes/AnalyzeSceneTest.h"

namespace wispdeck::testing {
namespace {

using AnalyzeShortcuts = AnalyzeScene;

// The time spent is the smaller of what is banked and what is left: 3 h banked on 1 h left spends
// 1 h and keeps 2 h, 30 min banked on 1 h spends all of it and leaves 30 min running. The last row
// must end with nothing left, because the checks after the loop need a ready analysis.
TEST_F(AnalyzeShortcuts, BankedTimeTakesOffWhatIsLeftAndNoMore) {
    struct Case {
        const char* what;
        std::int64_t banked;
        std::int64_t left;
        std::int64_t bankedAfter;
        std::int64_t leftAfter;
    };
    const std::vector<Case> cases = {
        {"three hours on one left spend one", 3 * kHour, kHour, 2 * kHour, 0},
        {"thirty minutes are all spent", 30 * kMinute, kHour, 0, 30 * kMinute},
        {"exactly what is left", kHour, kHour, 0, 0},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analysing(AddPhoto(), c.left);
        save().gameData.skipTime = c.banked;
        Frames(1);
        ASSERT_TRUE(Shown("time"));
        Tap("time");
        EXPECT_EQ(TakeBanner(), "");
        EXPECT_EQ(save().gameData.skipTime, c.bankedAfter);
        EXPECT_EQ(Serial().timeUploadEnd - kNow, c.leftAfter);
        EXPECT_TRUE(save().fileWriting);
        Frames(1);
        EXPECT_EQ(Shown("collect"), c.leftAfter == 0) << "an analysis with nothing left is ready at once";
        // Without this the next row's tap could meet the unfinished write and get "PLEASE TRY
        // AGAIN".
        Settle();
    }

    // A ready analysis takes nothing: the shortcut is hidden then, and its handler spends nothing either.
    const std::int64_t end = Serial().timeUploadEnd;
    save().gameData.skipTime = kHour;
    Frames(1);
    ASSERT_FALSE(Shown("time"));
    Analyze().UseTime();
    EXPECT_EQ(TakeBanner(), "");
    EXPECT_EQ(save().gameData.skipTime, kHour);
    EXPECT_EQ(Serial().timeUploadEnd, end);
    EXPECT_FALSE(save().fileWriting);
}

TEST_F(AnalyzeShortcuts, ATicketEndsTheAnalysisAtOnce) {
    save().gameData.skipTickets = 2;
    Analysing(AddPhoto(), 3 * kHour);
    Open();
    EXPECT_EQ(Analyze().remainingTicketText->text(), "Remaining:\n2");
    Tap("ticket");
    EXPECT_EQ(save().gameData.skipTickets, 1);
    EXPECT_EQ(Serial().timeUploadEnd, kNow);
    Frames(1);
    EXPECT_TRUE(Shown("collect"));
    EXPECT_FALSE(Shown("ticket"));
    Settle();

    // Its button shows only while an analysis runs, but the handler does not ask: it spends one regardless.
    Tap("collect");
    Settle();
    ASSERT_EQ(Serial().evidenceUploading, "");
    // The first ticket already set the end to kNow. Moving the clock on an hour makes the second
    // ticket's change visible as kNow + kHour.
    HoldClock(kNow + kHour);
    Analyze().UseTicket();
    EXPECT_EQ(TakeBanner(), "");
    EXPECT_EQ(save().gameData.skipTickets, 0);
    EXPECT_EQ(Serial().timeUploadEnd, kNow + kHour);
}

// The rows run in order and build on one another. The fifth still has the banked time of 0 set by
// the third, yet expects "PLEASE TRY AGAIN", so a write in progress is answered before an empty
// bank.
TEST_F(AnalyzeShortcuts, EveryRefusalShowsItsBannerAndChangesNothing) {
    struct Case {
        const char* banner;
        std::function<void()> arrange;
        std::function<void()> act;
    };
    auto held = std::make_shared<HeldFileLayer>();
    const std::vector<Case> cases = {
        // Before the first showing there is no standing request to shorten.
        {"NO ANALYSIS IN PROGRESS", [] {}, [this] { Analyze().UseTime(); }},
        {"NO TICKETS REMAINING",
         [this] {
             Open();
             save().gameData.skipTickets = 0;
         },
         [this] { Tap("ticket"); }},
        {"NO TIME REMAINING", [this] { save().gameData.skipTime = 0; }, [this] { Tap("time"); }},
        {"PLEASE TRY AGAIN",
         [this, held] {
             // With tickets in hand, the pending write is the only reason left to refuse this tap.
             save().gameData.skipTickets = 3;
             save().fileLayer = held;
             save().WriteFile();
             Frames(1);  // the write starts and waits on its first file
         },
         [this] { Tap("ticket"); }},
        {"PLEASE TRY AGAIN", [] {}, [this] { Tap("time"); }},
        // The clock steps back between the finger's press and its release, so the shown button answers
        // an analysis that runs again.
        {"CAN'T COLLECT YET",
         [this, held] {
             // Lets the blocked write through; Settle then has a write that can finish.
             held->Open();
             Settle();
             Serial().timeUploadEnd = kNow;
             Frames(1);
         },
         [this] {
             // Press finds the button while the analysis is ready. With the clock a minute back,
             // the request's end lies a minute ahead when the finger lifts.
             Press("collect");
             HoldClock(kNow - kMinute);
             Release();
         }},
    };
    save().gameData.skipTime = kHour;
    Analysing(AddPhoto(), kHour);
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        c.arrange();
        // Copied after arrange and before act, so that only changes made by the refused press
        // count.
        const GameData before = save().gameData;
        const bool writing = save().fileWriting;
        c.act();
        EXPECT_EQ(TakeBanner(), c.banner);
        EXPECT_TRUE(save().gameData == before);
        // Compared with the earlier state, not with false: in the two held rows a write is under
        // way before and after the press.
        EXPECT_EQ(save().fileWriting, writing);
    }
    // The gate never closes again, so opening it a second time changes nothing.
    held->Open();
}

// Fill is banked time over 12 h, held at 1, and the hand turns clockwise by the same share: 3 h
// gives 0.25 and 360 - 90 = 270 degrees. The 30 h row shows that the hand is held too, as wrapping
// round would leave it at 6 h, or 180.
TEST_F(AnalyzeShortcuts, TheDialShowsTheBankedTimeAsAShareOfTwelveHours) {
    struct Case {
        std::int64_t banked;
        float fill;
        float handZ;  // the hand's local angle, read in [0, 360)
    };
    const std::vector<Case> cases = {
        {0, 0, 0}, {3 * kHour, 0.25f, 270}, {6 * kHour, 0.5f, 180}, {12 * kHour, 1, 0}, {30 * kHour, 1, 0},
    };
    Analysing(AddPhoto(), kHour);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banked);
        save().gameData.skipTime = c.banked;
        Frames(1);
        EXPECT_FLOAT_EQ(Analyze().timeFill->fillAmount(), c.fill);
        const float z = Analyze().timeHand->transform().localEulerAngles().z;
        // A hand at zero may read as just under 360. The added 0.001 carries such a value past
        // 360, and fmod brings it back near 0, within the tolerance.
        EXPECT_NEAR(std::fmod(z + 0.001f, 360.0f), c.handZ, 0.01f);
    }
    EXPECT_EQ(Analyze().neededTimeText->text(), "USE\n1h 0m 0s ");
    // Rests on the last row's 30 h, split into one day and six hours; the line above shows no day
    // part for a single hour.
    EXPECT_EQ(Analyze().remainingTimeText->text(), "Remaining:\n1d 6h 0m 0s ");
}

}  // namespace
}  // namespace wispdeck::testing
