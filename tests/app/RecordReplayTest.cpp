#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

struct Played {
    int code = -1;
    std::vector<std::string> lines;
    std::string save;
};

Played Play(std::vector<std::string> arguments, const kiln::testing::TempFolder& folder, GameRun::Mode mode) {
    arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string(), "--window", "216x480",
                                       "--frame-time", "1/30", "--seed", "5", "--ntp-local"});
    ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_EQ(parsed.error, "");
    parsed.options.headless = mode == GameRun::Mode::Headless;
    Played played;
    {
        GameRun game(parsed.options, mode);
        game.engine().log().SetConsole(false);
        game.engine().log().Subscribe(
            [&played](const kiln::LogMessage& message) { played.lines.push_back(message.text); });
        played.code = mode == GameRun::Mode::Headless ? game.RunHeadless() : game.RunWindow();
    }
    std::string save;
    kiln::Files::ReadText(folder / "data" / "save.json", save);
    // Evidence, message and device ids are new GUIDs in every run, and the integrity value counts their
    // digits, so both are set aside.
    save = std::regex_replace(
        save, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"), "ID");
    played.save =
        std::regex_replace(save, std::regex("\"prevAlignmentScore\":-?[0-9]+"), "\"prevAlignmentScore\":0");
    return played;
}

TEST(RecordReplay, AWindowSessionReplaysHeadlessWithTheSameLogAndSave) {
    if (!kiln::testing::PrivateDisplay::Shared().available()) {
        GTEST_SKIP() << "no display and no Xvfb to start one";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kiln::testing::TempFolder window;
    kiln::testing::TempFolder headless;
    const std::string script = (window / "drive.script").string();
    ASSERT_TRUE(kiln::Files::WriteText(script,
                                       "wait 0.2\ntap 100 200\nwalk 0.2 0 0.4 0.3\nturn 25 10 0.3\nmic 0.5\n"
                                       "drag 50 400 150 300 0.2\nwait 0.2\nlog the drive is over\n"));
    const std::string recording = (window / "recorded.script").string();
    const Played recorded = Play({"--script", script, "--record", recording}, window, GameRun::Mode::Window);
    ASSERT_EQ(recorded.code, 0);
    const Played replayed = Play({"--script", recording}, headless, GameRun::Mode::Headless);
    ASSERT_EQ(replayed.code, 0);

    // The recording carries everything but the script's own log line, which the script wrote itself.
    std::vector<std::string> expected = recorded.lines;
    std::erase(expected, "script: the drive is over");
    EXPECT_EQ(replayed.lines, expected);
    EXPECT_FALSE(recorded.save.empty());
    EXPECT_EQ(replayed.save, recorded.save);
}

}  // namespace
}  // namespace wispdeck
