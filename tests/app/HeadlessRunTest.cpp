/*
 * Checks what happens between the command line and a running game: flags, config file, start time
 * and script file. Failures surface at different stages. ParseOptions returns bad flags as an
 * error text, the GameRun constructor throws std::runtime_error for a bad config file, and
 * RunHeadless returns 1 for a script that can't be read. The tests therefore look for each failure
 * at its own stage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// The empty data folder has no save, which is why the phone must be showing the policies.
TEST(HeadlessRun, AFreshStartRunsTheGameSceneCleanlyOnThePoliciesScreen) {
    kiln::testing::TempFolder data;
    ParsedOptions parsed =
        ParseOptions({"--headless", "--frames", "60", "--ntp-local", "--data-dir", data.path().string()});
    ASSERT_EQ(parsed.error, "");
    GameRun run(parsed.options);
    run.engine().log().SetConsole(false);
    std::vector<std::string> faults;
    // The callback holds references to locals, so the connection is declared after them and is
    // dropped before they go.
    const kiln::Connection heard = run.engine().log().Subscribe([&](const kiln::LogMessage& message) {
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

// Just ParseOptions is called here, so a bad flag is refused before a GameRun exists.
TEST(HeadlessRun, FlagsAreCheckedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The window has two separate limits: 9000x9000 passes the one for the sides but has 81000000
    // pixels. The nan rows matter because comparisons with NaN are false, so a test for "too small
    // or too large" alone would let it through. In the same way 1/0 and 1/1e30 are well formed,
    // but their quotients fall outside the range.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames, 0 to 100000000"},
        {{"--frames", "100000001"}, "--frames takes a whole number of frames, 0 to 100000000"},
        {{"--window", "540by1200"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "32800x600"}, "--window 32800x600: 32800 x 600 pixels has a side over 16384"},
        {{"--window", "600x16385"}, "--window 600x16385: 600 x 16385 pixels has a side over 16384"},
        {{"--window", "9000x9000"},
         "--window 9000x9000: 9000 x 9000 pixels is 81000000 pixels, more than 64000000"},
        {{"--frame-time", "1/0"}, "--frame-time takes seconds from 0.001 to 3600, like 1/60 or 0.02"},
        {{"--frame-time", "1e10"}, "--frame-time takes seconds from 0.001 to 3600, like 1/60 or 0.02"},
        {{"--frame-time", "nan"}, "--frame-time takes seconds from 0.001 to 3600, like 1/60 or 0.02"},
        {{"--frame-time", "1/1e30"}, "--frame-time takes seconds from 0.001 to 3600, like 1/60 or 0.02"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds, 0 to 100000"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds, 0 to 100000"},
        {{"--seed", "4294967296"}, "--seed takes a whole number from -2147483648 to 4294967295"},
        {{"--seed", "-2147483649"}, "--seed takes a whole number from -2147483648 to 4294967295"},
        {{"--utc-offset", "100000"}, "--utc-offset takes minutes east of UTC, -1080 to 1080"},
        {{"--screenshot-every", "inf", "--out", "x"},
         "--screenshot-every takes seconds above 0, up to 100000"},
        {{"--fly"}, "unknown flag --fly"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseOptions(c.arguments).error, c.error);
    }
    ParsedOptions good = ParseOptions({"--frame-time", "1/50", "--seed", "-3", "--window", "600x1300"});
    EXPECT_EQ(good.error, "");
    // 1/50 is divided out to 0.02; the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(good.options.frameTime, 0.02f);
    EXPECT_EQ(good.options.seed, -3);
    EXPECT_EQ(good.options.windowWidth, 600);
    // This is just inside the pixel limit: 16384 x 3906 is 63995904, and one more row would make
    // 64012288. It also shows that a side of exactly 16384 is allowed.
    EXPECT_EQ(ParseOptions({"--window", "16384x3906"}).error, "");
    // The seed is 32 bits read either way.
    EXPECT_EQ(ParseOptions({"--seed", "4294967295"}).options.seed, -1);
}

TEST(HeadlessRun, StartTimesAreReadAsUtc) {
    using namespace std::chrono;
    auto parsed = ParseStartTime("2026-03-04T05:06:07.25Z");
    ASSERT_TRUE(parsed.has_value());
    // The fraction .25 must come out as 250 milliseconds, so it is read as a decimal fraction and
    // not as a count of 25.
    EXPECT_EQ(*parsed, time_point_cast<microseconds>(sys_days{2026y / March / 4} + 5h + 6min + 7s) + 250ms);
    // Each text breaks one rule: a day that doesn't exist, a space for the T, no Z, no date at
    // all, or a sign inside a number. The signs are tried because common number readers accept
    // them, so "-5" or "+1" could slip through as digits.
    for (const char* bad : {"2026-02-30T00:00:00Z", "2026-01-01 12:00:00Z", "2026-01-01T12:00:00",
                            "yesterday", "2026-01-01T12:00:00.-5Z", "-001-01-01T12:00:00Z",
                            "+026-01-01T12:00:00Z", "2026-+1-01T12:00:00Z", "2026-01-01T12:00:00.+5Z"}) {
        EXPECT_FALSE(ParseStartTime(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace wispdeck

namespace wispdeck {
namespace {

// The data folder is given in both places and the flag wins, so "/nowhere" is not used. The host
// and the width come from the file alone. The constructor has applied them already, so no frame
// needs to run.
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

// Text that isn't JSON and a file that doesn't exist both surface as an exception from the
// constructor.
TEST(HeadlessRun, ABadConfigFileStopsTheStartWithItsReason) {
    kiln::testing::TempFolder folder;
    const std::string config = (folder / "config.json").string();
    ASSERT_TRUE(kiln::Files::WriteText(config, "{ not json"));
    ParsedOptions parsed = ParseOptions({"--config", config});
    EXPECT_THROW(GameRun run(parsed.options), std::runtime_error);
    ParsedOptions missing = ParseOptions({"--config", (folder / "absent.json").string()});
    EXPECT_THROW(GameRun run(missing.options), std::runtime_error);
}

// Returns the message the GameRun constructor threw, or an empty string if it started. Other
// exception types are not caught and fail the test.
std::string StartError(const std::vector<std::string>& arguments) {
    ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_EQ(parsed.error, "");
    try {
        GameRun run(parsed.options);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// What a config file holds is bounded like the flags: a pipe, a device or a huge file never blocks or fills
// the start, and a window size the flag would refuse is refused here too.
TEST(HeadlessRun, AConfigFileIsBoundedAndItsWindowSizeChecked) {
    kiln::testing::TempFolder folder;
    const std::string wide = (folder / "wide.json").string();
    ASSERT_TRUE(kiln::Files::WriteText(wide, R"({"windowWidth":33000})"));
    // The file sets just the width; the message shows the height it was checked with, 1200, as
    // well.
    EXPECT_EQ(StartError({"--config", wide}), "--config " + wide +
                                                  ": platform settings: windowWidth 33000, windowHeight "
                                                  "1200: 33000 x 1200 pixels has a side over 16384");
    const std::string huge = (folder / "huge.json").string();
    // This is 2097152 spaces, twice the limit. The expected message is about size, so the limit
    // must act before the contents are judged as JSON.
    ASSERT_TRUE(kiln::Files::WriteText(huge, std::string(2u << 20, ' ')));
    EXPECT_EQ(StartError({"--config", huge}),
              "cannot read --config " + huge + ": " + huge + " is larger than 1048576 bytes");
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until something writes to it, and /dev/zero never
    // ends. Neither a read nor a size limit alone would do, so the kind of file has to be checked
    // first.
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        EXPECT_EQ(StartError({"--config", path}),
                  "cannot read --config " + path + ": " + path + " is not a regular file");
    }
}

}  // namespace
}  // namespace wispdeck

namespace wispdeck {
namespace {

// Unlike a bad config file, a bad script doesn't stop the constructor: it is logged as an error
// and becomes exit code 1.
TEST(HeadlessRun, AScriptThatIsNoRegularFileFailsTheRunAtOnce) {
    ParsedOptions parsed = ParseOptions({"--headless", "--script", "/dev/zero", "--frames", "1"});
    ASSERT_EQ(parsed.error, "");
    GameRun run(parsed.options);
    run.engine().log().SetConsole(false);
    std::vector<std::string> errors;
    const kiln::Connection heard = run.engine().log().Subscribe([&](const kiln::LogMessage& message) {
        if (message.kind == kiln::LogKind::Error) {
            errors.push_back(message.text);
        }
    });
    EXPECT_EQ(run.RunHeadless(), 1);
    // Exactly one error is expected, and stopping here keeps errors[0] valid.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read --script /dev/zero: /dev/zero is not a regular file"),
              std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace wispdeck
