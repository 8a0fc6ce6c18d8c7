/*
 * Plays whole games through GameRun twice: once live with --record, then headless with that
 * recording as the --script, and compares the two runs' log lines and saves. Play is the common
 * path; it gives both runs the same screen size, frame time and seed, so that the source of the
 * input is what differs between them. The live input comes either from a script in a real window
 * or from a FakeWindow, whose events are keyed by poll number. The last test aims the recording at
 * a device that refuses writes and expects the run itself to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/io/Files.h"
#include "engine/platform/Window.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

// A window that plays events a test wrote, a list a frame, then closes; it needs no display.
class FakeWindow : public kiln::Window {
public:
    // The keys of `frames` count polls from 0, and a poll without an entry delivers no events.
    // `closeAt` is the first poll that answers Close.
    FakeWindow(int width, int height, std::map<int, std::vector<kiln::WindowEvent>> frames, int closeAt)
        : width_(width), height_(height), frames_(std::move(frames)), closeAt_(closeAt) {}

    // Called at each poll with the frame's number, before its events go out.
    std::function<void(int)> onPoll;

    std::vector<kiln::WindowEvent> Poll() override {
        // The post-increment makes the first poll frame 0; the hook, the close check and the event
        // lookup below all use this one number.
        const int frame = polls_++;
        if (onPoll) {
            onPoll(frame);
        }
        // Close takes the place of whatever is listed for this frame, and each later poll answers
        // Close again.
        if (frame >= closeAt_) {
            return {Event(kiln::WindowEvent::Kind::Close)};
        }
        // operator[] adds an empty list for a frame that has none, so a gap in the map simply
        // means no events. The list is copied, not taken out of the map.
        std::vector<kiln::WindowEvent> events = frames_[frame];
        for (const kiln::WindowEvent& event : events) {
            // The size changes before the events are handed over, so width() and height() already
            // agree with a Resized event when the caller reads it. With several in one frame the
            // last one stands.
            if (event.kind == kiln::WindowEvent::Kind::Resized) {
                width_ = event.width;
                height_ = event.height;
            }
        }
        return events;
    }
    // The pixels are ignored and just the area of the latest frame is kept, which is enough for a
    // test to see that something was drawn.
    void Present(const std::uint8_t*, int width, int height) override { presented_ = width * height; }
    void SetTitle(const std::string&) override {}
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int presented() const { return presented_; }

    // Only kind and position are set here; a test fills in the key or the new size on the returned
    // event itself.
    static kiln::WindowEvent Event(kiln::WindowEvent::Kind kind, float x = 0, float y = 0) {
        kiln::WindowEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        return event;
    }

private:
    int width_;
    int height_;
    std::map<int, std::vector<kiln::WindowEvent>> frames_;
    int closeAt_;
    int polls_ = 0;
    int presented_ = 0;
};

// Splits at newlines and keeps empty lines in the middle, but a closing newline adds none:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        // Without a further newline `end` is npos, and npos - start is still more than what
        // remains, so substr takes the rest of the text.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// `code` stays -1 until a run has returned, so a 0 can only have come from the game.
struct Played {
    int code = -1;
    std::vector<std::string> lines;
    std::string save;
};

// Runs one game on `folder`'s "data" and returns its exit code, log and normalised save. In Window
// mode a null `window` lets the game open its own; in Headless mode `window` is not used.
Played Play(std::vector<std::string> arguments, const kiln::testing::TempFolder& folder, GameRun::Mode mode,
            kiln::Window* window = nullptr, const std::function<void(GameRun&)>& started = {}) {
    // Both halves of a comparison must get identical values here: another seed or frame time in
    // one of them would make the runs differ for reasons unrelated to the recording.
    arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string(), "--window", "216x480",
                                       "--frame-time", "1/30", "--seed", "5", "--ntp-local"});
    ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_EQ(parsed.error, "");
    // The mode argument decides this, so callers do not pass --headless themselves.
    parsed.options.headless = mode == GameRun::Mode::Headless;
    Played played;
    {
        // The inner scope destroys the game before the save is read below, so anything it writes
        // while shutting down is in the file by then.
        GameRun game(parsed.options, mode);
        game.engine().log().SetConsole(false);
        // Lines logged while GameRun was being constructed are not caught. `heard` goes before
        // `game`, and `played` outlives both, so the captured reference stays valid for as long as
        // messages can arrive.
        const kiln::Connection heard = game.engine().log().Subscribe(
            [&played](const kiln::LogMessage& message) { played.lines.push_back(message.text); });
        // Runs once, after the log is being heard and before the first frame, which lets a caller
        // hook into the live engine.
        if (started) {
            started(game);
        }
        if (mode == GameRun::Mode::Headless) {
            played.code = game.RunHeadless();
        } else {
            played.code = window != nullptr ? game.RunWindow(*window) : game.RunWindow();
        }
    }
    std::string save;
    kiln::Files::ReadText(folder / "data" / "save.json", save, 1 << 30);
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
    // SDL's dummy driver needs no sound device. The variable has to be set before the game starts
    // SDL's audio, hence ahead of Play.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Two folders, so the replay starts without a save, as the live run did, and does not load the
    // one that run left behind.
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
    // Comparing the vectors checks order and number of lines as well as their text.
    EXPECT_EQ(replayed.lines, expected);
    // Two empty saves would compare equal, so the live one must first be shown to hold something.
    EXPECT_FALSE(recorded.save.empty());
    EXPECT_EQ(replayed.save, recorded.save);
}

TEST(RecordReplay, TheWindowsOwnEventsReplayHeadlessAsTheyWerePlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    using Kind = kiln::WindowEvent::Kind;
    kiln::WindowEvent resized = FakeWindow::Event(Kind::Resized);
    // Twice 216 x 480. The tap at 200, 241 in the window is therefore 100, 120.5 on the screen,
    // and 479 - 120.5 = 358.5 from the top, as the recording should read.
    resized.width = 432;
    resized.height = 960;
    kiln::WindowEvent walk = FakeWindow::Event(Kind::KeyDown);
    walk.key = "W";
    kiln::WindowEvent stop = FakeWindow::Event(Kind::KeyUp);
    stop.key = "W";
    // The window starts at the screen's size, 216 x 480, y up from the bottom edge.
    FakeWindow window(
        216, 480,
        {
            // A drag that focus loss cuts short; the button comes up only after focus is back.
            {10, {FakeWindow::Event(Kind::PointerDown, 60, 300)}},
            {11, {FakeWindow::Event(Kind::PointerMove, 70, 280)}},
            {12, {FakeWindow::Event(Kind::PointerMove, 80, 260), FakeWindow::Event(Kind::FocusLost)}},
            {16,
             {FakeWindow::Event(Kind::FocusGained), FakeWindow::Event(Kind::PointerMove, 90, 250),
              FakeWindow::Event(Kind::PointerUp, 90, 250)}},
            // At twice the size a window pixel is half a screen pixel; the tap lands below the first
            // screen's buttons.
            {18, {resized}},
            {19, {FakeWindow::Event(Kind::PointerDown, 200, 241)}},
            {20, {FakeWindow::Event(Kind::PointerUp, 200, 241)}},
            {22, {FakeWindow::Event(Kind::Minimised)}},
            {26, {FakeWindow::Event(Kind::Restored)}},
            {27, {walk, FakeWindow::Event(Kind::LookDrag, 10, 5)}},
            {30, {stop}},
        },
        40);
    std::vector<kiln::TouchPhase> phases;
    kiln::testing::TempFolder live;
    kiln::testing::TempFolder headless;
    const std::string recording = (live / "recorded.script").string();
    // What the live game saw of the finger, frame by frame.
    const auto watch = [&](GameRun& game) {
        // The hook runs before the poll's events go out, so it sees the touch as the previous
        // frame left it. It refers to Play's local game, so the window must not be polled after
        // Play returns.
        window.onPoll = [&game, &phases](int) {
            if (const kiln::Touch* touch = game.engine().GetService<kiln::TouchInput>().FindTouch(0)) {
                phases.push_back(touch->phase);
            }
        };
    };
    const Played played = Play({"--record", recording}, live, GameRun::Mode::Window, &window, watch);
    ASSERT_EQ(played.code, 0);
    EXPECT_GT(window.presented(), 0);
    // One cancel for the drag that lost focus and one end for the later tap. If the release at
    // poll 16 counted as input, there would be a second end.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), kiln::TouchPhase::Canceled), 1);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), kiln::TouchPhase::Ended), 1);

    std::string text;
    ASSERT_TRUE(kiln::Files::ReadText(recording, text, 1 << 30));
    std::vector<std::string> touches;
    for (const std::string& line : Lines(text)) {
        // Frame and pose lines are passed over here; the replay further down covers them by its
        // outcome.
        if (line.starts_with("touch") || line.starts_with("focus") || line.starts_with("suspend")) {
            touches.push_back(line);
        }
    }
    // Screen y from the top: 479 - 300 = 179. The cut drag is cancelled, never lifted at some corner; the
    // late release and move are no input at all.
    EXPECT_EQ(touches,
              (std::vector<std::string>{"touch down 60 179", "touch move 70 199", "touch move 80 219",
                                        "touch cancel", "focus off", "focus on", "touch down 100 358.5",
                                        "touch up 100 358.5", "suspend on", "suspend off"}));

    const Played replayed = Play({"--script", recording}, headless, GameRun::Mode::Headless);
    ASSERT_EQ(replayed.code, 0);
    EXPECT_EQ(replayed.lines, played.lines);
    EXPECT_FALSE(played.save.empty());
    EXPECT_EQ(replayed.save, played.save);
}

// Linux's /dev/full can be opened for writing, but writes to it fail as if the disk were full, so
// the error shows up during the run and not at the start.
TEST(RecordReplay, ARecordingThatCannotBeWrittenIsAnErrorAndAFailedRun) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no writable /dev/full here";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The press at poll 2 gives the recorder input to write, and the window closes at poll 5.
    FakeWindow window(216, 480, {{2, {FakeWindow::Event(kiln::WindowEvent::Kind::PointerDown, 60, 300)}}}, 5);
    kiln::testing::TempFolder live;
    const Played played = Play({"--record", "/dev/full"}, live, GameRun::Mode::Window, &window);
    EXPECT_EQ(played.code, 1);
    // The failure must be reported exactly once, not again for each frame that follows it.
    EXPECT_EQ(std::count_if(played.lines.begin(), played.lines.end(),
                            [](const std::string& line) {
                                return line.starts_with("wispdeck: the recording /dev/full stopped");
                            }),
              1);
}

}  // namespace
}  // namespace wispdeck
