/*
 * Feeds short scripts to a ScriptRunner whose host only writes down what it is asked to do, so a
 * test can compare the exact sequence of inputs and frames without a game. The host and the runner
 * share one log: the host adds a numbered line for each frame, and expect-log looks for such
 * lines. When a run fails, Run returns false and failure() gives the script line and the reason.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"

namespace wispdeck {
namespace {

// Writes down what the script did, one line per call, and logs a line every frame.
class FakeHost : public ScriptHost {
public:
    explicit FakeHost(kiln::Log& log) : log_(log) {}
    std::vector<std::string> calls;
    std::optional<std::string> screen;
    // Counts over the host's whole life, so a second runner on the same host carries on from the
    // first one's number.
    int frames = 0;
    std::function<void()> onFrame;

    void RunFrame(float frameTime) override {
        // The call and its log line come before the hook, so `onFrame` sees the runner after this
        // frame's line has reached it.
        ++frames;
        calls.push_back(fmt::format("frame {}", frameTime));
        log_.Info("frame {}", frames);
        if (onFrame) {
            onFrame();
        }
    }
    void Pause(double seconds) override { calls.push_back(fmt::format("pause {}", seconds)); }
    void SetSeed(int seed) override { calls.push_back(fmt::format("seed {}", seed)); }
    void SetFocus(bool focused) override { calls.push_back(fmt::format("focus {}", focused)); }
    void SetSuspended(bool suspended) override { calls.push_back(fmt::format("suspend {}", suspended)); }
    // The height by which a script's y, counted from the top, is turned over: 0 becomes 1199 and
    // 1199 becomes 0.
    int screenHeight() const override { return 1200; }
    void TouchDown(glm::vec2 p) override { calls.push_back(fmt::format("down {} {}", p.x, p.y)); }
    void TouchMove(glm::vec2 p) override { calls.push_back(fmt::format("move {} {}", p.x, p.y)); }
    void TouchUp(glm::vec2 p) override { calls.push_back(fmt::format("up {} {}", p.x, p.y)); }
    void TouchCancel() override { calls.push_back("cancel"); }
    // The three Find methods know one name each and answer with a fixed point. For anything else
    // they fill in `why`, which the runner puts at the end of its failure message.
    std::optional<glm::vec2> FindPressable(const std::string& name, std::string& why) override {
        if (name == "Start") {
            return glm::vec2(270, 600);
        }
        why = "no active element named " + name;
        return std::nullopt;
    }
    std::optional<glm::vec2> FindPressableByText(const std::string& text, std::string& why) override {
        if (text == "EMF READER") {
            return glm::vec2(270, 300);
        }
        why = "nothing reads " + text;
        return std::nullopt;
    }
    std::optional<glm::vec2> FindTappableObject(const std::string& name, std::string& why) override {
        if (name == "EMF") {
            return glm::vec2(300, 500);
        }
        why = "no active object has that name";
        return std::nullopt;
    }
    void MovePhone(glm::vec3 o) override { calls.push_back(fmt::format("walk {} {} {}", o.x, o.y, o.z)); }
    void TurnPhone(float yaw, float pitch) override {
        calls.push_back(fmt::format("turn {} {}", yaw, pitch));
    }
    void RollPhone(float d) override { calls.push_back(fmt::format("roll {}", d)); }
    void PlacePhone(glm::vec3 p, float yaw, float pitch) override {
        calls.push_back(fmt::format("goto {} {} {} {} {}", p.x, p.y, p.z, yaw, pitch));
    }
    void PosePhone(glm::vec3 p, glm::quat q) override {
        calls.push_back(fmt::format("pose {} {} {} {} {} {} {}", p.x, p.y, p.z, q.x, q.y, q.z, q.w));
    }
    void SetTremor(bool on) override { calls.push_back(fmt::format("tremor {}", on)); }
    void SetPermission(const std::string& name, bool granted) override {
        calls.push_back(fmt::format("permission {} {}", name, granted));
    }
    void SetNetwork(bool on) override { calls.push_back(fmt::format("network {}", on)); }
    void SetMicLevel(float level) override { calls.push_back(fmt::format("mic {}", level)); }
    bool Screenshot(const std::string& file, std::string&) override {
        calls.push_back("screenshot " + file);
        return true;
    }
    // Empty until a test sets `screen`; the runner reports that as having no screen provider,
    // which is a different failure from a wrong screen.
    std::optional<std::string> CurrentScreen() override { return screen; }

private:
    kiln::Log& log_;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() { log.SetConsole(false); }
    // Must stay ahead of `host`, which keeps a reference to it; members are constructed in this
    // order and destroyed in reverse.
    kiln::Log log;
    FakeHost host{log};
};

TEST_F(ScriptRunnerTest, TimedActionsAreCutIntoFramesOfTheCurrentFrameTime) {
    ScriptRunner runner(host, log, 0.5f);
    // wait 1 at 0.5 s a frame is two frames. After "frame 0.25" the half-second walk is also two
    // frames, each moving half of the distance, 0.5. A tap spends one frame after the press and
    // one after the release.
    ASSERT_TRUE(runner.Run(ParseInputScript("wait 1\nframe 0.25\nwalk 0 0 1 0.5\ntap 10 0\n")));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"frame 0.5", "frame 0.5", "walk 0 0 0.5", "frame 0.25",
                                                    "walk 0 0 0.5", "frame 0.25", "down 10 1199",
                                                    "frame 0.25", "up 10 1199", "frame 0.25"}));
}

TEST_F(ScriptRunnerTest, ADragMovesInEqualStepsAndAZeroTimeMoveIsInstant) {
    ScriptRunner runner(host, log, 0.5f);
    // One second at 0.5 s a frame gives two moves of 50, and the release comes at the end point
    // with a frame of its own. The turn takes no time, so it is one call with no frame after it.
    ASSERT_TRUE(runner.Run(ParseInputScript("drag 0 1199 100 1199 1\nturn 90 0 0\n")));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"down 0 0", "frame 0.5", "move 50 0", "frame 0.5", "move 100 0",
                                        "frame 0.5", "up 100 0", "frame 0.5", "turn 90 0"}));
}

TEST_F(ScriptRunnerTest, ExpectationsStopAtTheirLineWithWhatWasSeen) {
    ScriptRunner runner(host, log, 0.5f);
    EXPECT_TRUE(runner.Run(ParseInputScript("frames 2\nexpect-log frame 2\n")));
    ScriptRunner second(host, log, 0.5f);
    // The host has already run two frames, so this one logs "frame 3". The earlier "frame 2" was
    // logged before this runner ran and does not count for it.
    EXPECT_FALSE(second.Run(ParseInputScript("frames 1\nexpect-log frame 2\n")));
    EXPECT_EQ(
        second.failure(),
        "line 2: expected a log line containing \"frame 2\"; saw 1 lines since the last expect, the last "
        "\"frame 3\"");
    ScriptRunner third(host, log, 0.5f);
    EXPECT_FALSE(third.Run(ParseInputScript("expect-screen camera\n")));
    EXPECT_EQ(third.failure(), "line 1: no screen provider");
    host.screen = "apps";
    ScriptRunner fourth(host, log, 0.5f);
    EXPECT_FALSE(fourth.Run(ParseInputScript("\n\nexpect-screen camera\n")));
    EXPECT_EQ(fourth.failure(), "line 3: expected screen \"camera\", saw \"apps\"");
}

TEST_F(ScriptRunnerTest, ALongRunHoldsOnlyWhatTheNextExpectCanStillMatch) {
    ScriptRunner runner(host, log, 0.5f);
    std::size_t most = 0;
    // Adds a 1000-byte line to each frame and notes the most the runner ever held.
    host.onFrame = [&] {
        log.Info("{}", std::string(1000, '.'));
        most = std::max(most, runner.heldLogBytes());
    };
    // "frame 1500" goes by halfway through the 3000 frames, long before its expect is reached, so
    // the match has to be remembered without keeping all the lines after it. The ten further
    // frames then end at 3010.
    EXPECT_TRUE(runner.Run(
        ParseInputScript("frames 3000\nexpect-log frame 1500\nframes 10\nexpect-log frame 3010\n")));
    // One line's worth, where keeping the lines since the expect would hold megabytes.
    EXPECT_LT(most, 2000u);

    // A line counts for the one expect that follows it, not for a later one.
    ScriptRunner again(host, log, 0.5f);
    // The first expect uses up the line, which leaves the second with 0 lines to look at.
    EXPECT_FALSE(again.Run(ParseInputScript("log apple\nexpect-log apple\nexpect-log apple\n")));
    EXPECT_EQ(again.failure(),
              "line 3: expected a log line containing \"apple\"; saw 0 lines since the last expect, the last "
              "nothing");
}

TEST_F(ScriptRunnerTest, PressFindsTheElementOrFails) {
    ScriptRunner runner(host, log, 0.5f);
    EXPECT_TRUE(runner.Run(ParseInputScript("press Start\n")));
    // The host's point is used as it is, y already up from the bottom; unlike the numbers of a
    // tap, it is not turned over.
    EXPECT_EQ(host.calls.front(), "down 270 600");
    ScriptRunner missing(host, log, 0.5f);
    EXPECT_FALSE(missing.Run(ParseInputScript("press Nothing\n")));
    EXPECT_EQ(missing.failure(), "line 1: press Nothing: no active element named Nothing");

    // The host is shared with the runs above, and the full list is compared next.
    host.calls.clear();
    ScriptRunner byText(host, log, 0.5f);
    // The text to find is the whole rest of the line, space included.
    EXPECT_TRUE(byText.Run(ParseInputScript("press-text EMF READER\n")));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down 270 300", "frame 0.5", "up 270 300", "frame 0.5"}));
    ScriptRunner unread(host, log, 0.5f);
    EXPECT_FALSE(unread.Run(ParseInputScript("press-text BUY\n")));
    EXPECT_EQ(unread.failure(), "line 1: press-text BUY: nothing reads BUY");
}

TEST_F(ScriptRunnerTest, AnUnreadableScriptRunsNothing) {
    ScriptRunner runner(host, log, 0.5f);
    // The bad second line is found before anything runs, so not even the valid wait on the first
    // line reaches the host.
    EXPECT_FALSE(runner.Run(ParseInputScript("wait 1\nfly 2\n")));
    EXPECT_EQ(runner.failure(), "line 2: unknown action \"fly\"");
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace wispdeck
