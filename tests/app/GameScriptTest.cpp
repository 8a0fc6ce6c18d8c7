/*
 * Plays the game headless from text scripts and judges each run by its exit code, its log and the
 * files it leaves behind. PlayGame writes the script to a temporary folder, starts a GameRun with
 * command-line flags, records the log and returns both as a ScriptRun. The tests then read
 * screenshots and the save from that same folder. The scripts written out here begin with a fresh
 * save, so they first have to get past the policies and the tutorial question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "phone/Tutorial.h"
#include "state/TimeManager.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

struct ScriptRun {
    // Stays -1 until RunHeadless has returned, so a run that never finished can't pass for exit
    // code 0.
    int code = -1;
    // Holds each message heard, faults included; warnings show up here but not in faults.
    std::vector<std::string> lines;
    std::vector<std::string> faults;
};

// The game itself, from a fresh data folder, driven by `script` with the clock served on loopback.
ScriptRun PlayGame(const std::string& script, const kiln::testing::TempFolder& folder) {
    const std::string scriptFile = (folder / "test.script").string();
    EXPECT_TRUE(kiln::Files::WriteText(scriptFile, script));
    // At 1/60 second a frame, a script's "wait 0.5" lasts about 30 frames. The window size fixes
    // the pixels that taps refer to and the size of the screenshots.
    ParsedOptions parsed = ParseOptions({"--headless", "--ntp-local", "--script", scriptFile, "--out",
                                         (folder / "out").string(), "--data-dir", (folder / "data").string(),
                                         "--window", "540x1200", "--frame-time", "1/60"});
    EXPECT_EQ(parsed.error, "");
    ScriptRun run;
    {
        // The inner block ends the game before the static state is reset below. The result lives
        // outside it because the log callback writes into it.
        GameRun game(parsed.options);
        game.engine().log().SetConsole(false);
        // The connection is declared after the game, so it is dropped first. Messages logged while
        // the game was being constructed are not heard.
        const kiln::Connection heard = game.engine().log().Subscribe([&run](const kiln::LogMessage& message) {
            run.lines.push_back(message.text);
            if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
                run.faults.push_back(message.text);
            }
        });
        run.code = game.RunHeadless();
    }
    // This state is static and outlives the game, so without the resets the next run in this
    // process would inherit it.
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
    return run;
}

// Looks for the part anywhere within a line and is case-sensitive; a run without lines gives
// false.
bool Saw(const ScriptRun& run, const std::string& part) {
    return std::any_of(run.lines.begin(), run.lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Each press is followed by a wait, so that the next check sees the screen the press led to. The
// drawer is given 0.6 seconds where the other presses get 0.1 or 0.3.
TEST(GameScript, APersonAcceptsThePoliciesDeclinesTheTutorialClaimsTheRewardAndWorksTheDrawer) {
    kiln::testing::TempFolder folder;
    // A fresh save has never claimed a daily reward, so one is offered once the clock is valid.
    const ScriptRun run = PlayGame(
        "wait 0.5\n"
        "expect-screen policies\n"
        "press AgreeToPolicies\n"
        "wait 0.1\n"
        "expect-screen tutorial-ask\n"
        "press TutorialNo\n"
        "wait 0.1\n"
        "expect-screen daily\n"
        "press ClaimReward\n"
        "wait 0.1\n"
        "press close\n"
        "wait 0.1\n"
        "expect-screen none\n"
        "press drawer\n"
        "wait 0.6\n"
        "expect-screen apps\n"
        "screenshot phone.png\n"
        "press close\n"
        "wait 0.3\n"
        "expect-screen none\n",
        folder);
    // The last log line usually tells why a script stopped; the check for an empty list is needed
    // because back() on an empty vector is undefined.
    EXPECT_EQ(run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(run.faults, std::vector<std::string>{});
    std::vector<std::uint8_t> png;
    // The last argument caps the size read, here at 1 GiB.
    ASSERT_TRUE(kiln::Files::ReadBytes(folder / "out" / "phone.png", png, 1 << 30));
    std::string error;
    const kiln::PixelBuffer image = kiln::PngCodec::Decode(png, error);
    EXPECT_EQ(image.width(), 540) << error;
    EXPECT_EQ(image.height(), 1200);
}

TEST(GameScript, TheScreenIdFollowsThePhoneAwayToThePreGameSceneAndIntoAReloadedShell) {
    {
        // This run has a folder of its own, so the second one starts without its save.
        kiln::testing::TempFolder folder;
        const ScriptRun run = PlayGame(
            "wait 0.5\npress AgreeToPolicies\nwait 0.1\npress TutorialYes\nwait 0.1\n"
            "expect-log PreGame placeholder\nexpect-screen none\n",
            folder);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(Saw(run, "line 7: no screen provider"));
    }
    kiln::testing::TempFolder folder;
    const ScriptRun run = PlayGame(
        "wait 0.5\npress AgreeToPolicies\nwait 0.1\npress TutorialNo\nwait 0.1\npress ClaimReward\nwait 0.1\n"
        "press close\nwait 0.1\npress drawer\nwait 0.6\npress setting\nwait 0.1\nexpect-screen settings\n"
        "press OpenQuality\nwait 0.5\nexpect-screen qualitysettings\npress SaveAndReload\nwait 0.2\n"
        "expect-screen none\n",
        folder);
    EXPECT_EQ(run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(run.faults, std::vector<std::string>{});
}

TEST(GameScript, APersonScansTheFloorPlacesTheDeskWhereTheyLookAndBuysTheEmfReaderForIt) {
    kiln::testing::TempFolder folder;
    // The tap's x of 270 is the middle of the 540 pixel window. Placing the desk changes the
    // screen id from "none" to "default", which is how the script knows that it worked.
    const ScriptRun run = PlayGame(
        "wait 0.5\npress AgreeToPolicies\nwait 0.1\npress TutorialNo\nwait 0.1\npress ClaimReward\nwait 0.1\n"
        "press close\nwait 0.1\nexpect-screen none\n"
        // Over the free floor, looking down at it ahead, long enough for the floor to be found.
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\n"
        "screenshot cursor.png\n"
        "tap 270 500\nwait 0.2\n"
        "expect-screen default\n"
        "turn 0 -15 0.5\nwait 0.3\n"
        "screenshot desk.png\n"
        // Through the drawer into the shop, buying the EMF reader by the titles a person reads.
        "press drawer\nwait 0.6\npress shop\nwait 0.6\nexpect-screen shop\n"
        "press-text EQUIPMENT\nwait 0.2\npress-text EMF READER\nwait 0.2\npress-text PURCHASE\nwait 0.2\n"
        "press close\nwait 0.5\nexpect-screen default\n"
        "screenshot bought.png\n",
        folder);
    EXPECT_EQ(run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(run.faults, std::vector<std::string>{});
    for (const char* shot : {"cursor.png", "desk.png", "bought.png"}) {
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(kiln::Files::ReadBytes(folder / "out" / shot, png, 1 << 30)) << shot;
    }
    std::string save;
    ASSERT_TRUE(kiln::Files::ReadText(folder / "data" / "save.json", save, 1 << 30));
    // The save is searched as plain text, so this relies on JSON written without spaces and on the
    // list holding this one item.
    EXPECT_NE(save.find(R"("purchasedShopItems":["emf"])"), std::string::npos);
}

TEST(GameScript, TheBundledTourRunsOnTheGameScene) {
    kiln::testing::TempFolder folder;
    std::string tour;
    // The macro has to be a string literal, because it is joined to the path at compile time. A
    // missing script ends the test here instead of playing an empty one.
    ASSERT_TRUE(kiln::Files::ReadText(WISPDECK_CONTENT_DIR "/scripts/tour.script", tour, 1 << 20));
    const ScriptRun run = PlayGame(tour, folder);
    EXPECT_EQ(run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(run.faults, std::vector<std::string>{});
}

TEST(GameScript, TheBundledShopScriptBuysTheEmfReaderByItsTitles) {
    kiln::testing::TempFolder folder;
    std::string script;
    ASSERT_TRUE(kiln::Files::ReadText(WISPDECK_CONTENT_DIR "/scripts/shop.script", script, 1 << 20));
    const ScriptRun run = PlayGame(script, folder);
    EXPECT_EQ(run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(run.faults, std::vector<std::string>{});
    std::string save;
    // The pictures are read as text just to show that they exist and can be read; the contents are
    // not examined.
    for (const char* shot : {"01-shop-categories.png", "02-emf-reader.png", "03-emf-reader-bought.png"}) {
        EXPECT_TRUE(kiln::Files::ReadText(folder / "out" / shot, save, 1 << 30)) << shot;
    }
}

}  // namespace
}  // namespace wispdeck
