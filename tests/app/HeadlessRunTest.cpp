#include <gtest/gtest.h>

#include <chrono>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/StartTime.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "phone/MainUI.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

TEST(HeadlessRun, AFreshStartRunsTheGameSceneCleanlyOnThePoliciesScreen) {
    kiln::testing::TempFolder data;
    ParsedOptions parsed =
        ParseOptions({"--headless", "--frames", "60", "--ntp-local", "--data-dir", data.path().string()});
    ASSERT_EQ(parsed.error, "");
    GameRun run(parsed.options);
    run.engine().log().SetConsole(false);
    std::vector<std::string> faults;
    run.engine().log().Subscribe([&](const kiln::LogMessage& message) {
        if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
            faults.push_back(message.text);
        }
    });
    EXPECT_EQ(run.RunHeadless(), 0);
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(run.engine().activeSceneName(), "Game");
    kiln::GameObject* phone = run.engine().Find("Phone");
    ASSERT_NE(phone, nullptr);
    const MainUI* shell = phone->GetComponent<MainUI>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->currentMenu, "policies");
}

TEST(HeadlessRun, FlagsAreCheckedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames"},
        {{"--window", "540by1200"}, "--window takes WIDTHxHEIGHT"},
        {{"--frame-time", "1/0"}, "--frame-time takes seconds, like 1/60 or 0.02"},
        {{"--fly"}, "unknown flag --fly"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseOptions(c.arguments).error, c.error);
    }
    ParsedOptions good = ParseOptions({"--frame-time", "1/50", "--seed", "-3", "--window", "600x1300"});
    EXPECT_EQ(good.error, "");
    EXPECT_FLOAT_EQ(good.options.frameTime, 0.02f);
    EXPECT_EQ(good.options.seed, -3);
    EXPECT_EQ(good.options.windowWidth, 600);
}

TEST(HeadlessRun, StartTimesAreReadAsUtc) {
    using namespace std::chrono;
    auto parsed = ParseStartTime("2026-03-04T05:06:07.25Z");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, time_point_cast<microseconds>(sys_days{2026y / March / 4} + 5h + 6min + 7s) + 250ms);
    for (const char* bad :
         {"2026-02-30T00:00:00Z", "2026-01-01 12:00:00Z", "2026-01-01T12:00:00", "yesterday"}) {
        EXPECT_FALSE(ParseStartTime(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace wispdeck

namespace wispdeck {
namespace {

TEST(HeadlessRun, AConfigFileSetsPlatformSettingsAndFlagsWin) {
    kiln::testing::TempFolder folder;
    const std::string config = (folder / "config.json").string();
    ASSERT_TRUE(kiln::Files::WriteText(
        config, R"({"ntpHost":"time.example","dataDir":"/nowhere","windowWidth":600})"));
    ParsedOptions parsed = ParseOptions({"--config", config, "--data-dir", folder.path().string()});
    ASSERT_EQ(parsed.error, "");
    GameRun run(parsed.options);
    EXPECT_EQ(run.engine().settings().ntpHost, "time.example");
    EXPECT_EQ(run.engine().settings().dataDir, folder.path().string());
    EXPECT_EQ(run.engine().screen().width(), 600);
}

TEST(HeadlessRun, ABadConfigFileStopsTheStartWithItsReason) {
    kiln::testing::TempFolder folder;
    const std::string config = (folder / "config.json").string();
    ASSERT_TRUE(kiln::Files::WriteText(config, "{ not json"));
    ParsedOptions parsed = ParseOptions({"--config", config});
    EXPECT_THROW(GameRun run(parsed.options), std::runtime_error);
    ParsedOptions missing = ParseOptions({"--config", (folder / "absent.json").string()});
    EXPECT_THROW(GameRun run(missing.options), std::runtime_error);
}

}  // namespace
}  // namespace wispdeck
