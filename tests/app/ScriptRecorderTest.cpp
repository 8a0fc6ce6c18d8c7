/*
 * Tests the recorder alone, without a game, by reading back the file it writes. One test sends
 * awkward touch points through the text and the script parser and demands the same bits back; the
 * other moves a simulated wall clock by hand to see when buffered lines reach the disk. The
 * fixture opens the recording for each test and keeps a pointer to the clock that the recorder
 * owns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/ScriptRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/SimulatedClock.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class ScriptRecorderTest : public ::testing::Test {
protected:
    ScriptRecorderTest() {
        log.SetConsole(false);
        auto clock = std::make_unique<kiln::SimulatedClock>(kiln::SimulatedClock::DefaultStart(),
                                                            std::chrono::minutes(0));
        // Taken before the move below, which leaves `clock` empty. The pointer is good for as long
        // as `recorder` lives.
        wall = clock.get();
        recorder = std::make_unique<ScriptRecorder>(std::move(clock));
        std::string why;
        // The options given here come back in the header line of the file, as the replay command.
        EXPECT_TRUE(recorder->Open(file, "--start-time 2026-01-01T12:00:00Z", log, why)) << why;
    }

    std::string Written() const {
        std::string text;
        kiln::Files::ReadText(file, text, 1 << 30);
        return text;
    }

    // The order of these members matters: `file` is built from `folder`, and `recorder` comes last
    // so that it is destroyed before the log and folder it was opened with.
    kiln::Log log;
    kiln::testing::TempFolder folder;
    std::string file = (folder / "recorded.script").string();
    kiln::SimulatedClock* wall = nullptr;  // owned by the recorder
    std::unique_ptr<ScriptRecorder> recorder;
};

TEST_F(ScriptRecorderTest, ARecordedTouchReplaysAtExactlyThePointApplied) {
    constexpr int kHeight = 1200;
    const glm::vec2 points[] = {
        {10, 0.12345679f},
        {0.1f, 1199},
        {539.99994f, 1198.9999f},
        {270, 600.5f},
        {3, std::nextafter(700.0f, 0.0f)},
        {-2.5f, -0.25f},
        {1, 1.0f / 3.0f},
        {5, 1e-30f},
    };
    std::vector<glm::vec2> applied;
    for (const glm::vec2 point : points) {
        // Touch returns the point the game should apply, which is what the replay has to
        // reproduce.
        applied.push_back(recorder->Touch("move", point, kHeight));
    }
    ASSERT_TRUE(recorder->Close());
    const ParsedScript replay = ParseInputScript(Written());
    ASSERT_EQ(replay.error, "");
    std::vector<glm::vec2> replayed;
    for (const ScriptAction& action : replay.actions) {
        // The script measures y from the top: 600.5 on a height of 1200 is written as 1199 - 600.5
        // = 598.5 and turned back here.
        replayed.push_back(ScreenPointFromTop(action.numbers[0], action.numbers[1], kHeight));
    }
    ASSERT_EQ(replayed.size(), applied.size());
    for (std::size_t i = 0; i < applied.size(); ++i) {
        // A vec2 is two 32-bit floats, so this compares every bit and would notice a last-digit
        // rounding or a negative zero that == lets through.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(replayed[i]), std::bit_cast<std::uint64_t>(applied[i])) << i;
        // Below a fraction of a pixel from the bottom the text cannot carry every bit; the run then applies
        // what the replay will read, so the two still agree.
        if (std::abs(points[i].y) > 1e-4f || points[i].y == 0) {
            // Of the points above, only the one with y = 1e-30 is excused from this check.
            EXPECT_EQ(applied[i], points[i]) << i;
        }
    }
}

TEST_F(ScriptRecorderTest, WhatWasRecordedReachesTheFileWithinASecond) {
    recorder->Seed(3);
    // Five frames take 0.75 s of wall time, too little for a flush, so even the header is still
    // held back.
    for (int i = 0; i < 5; ++i) {
        // The pose is the same each time, so it is written once. The quaternion is given w first
        // and written w last, as "0 0 0 1".
        recorder->Frame(0.1f, {0, 1.4f, 0}, {1, 0, 0, 0});
        wall->Advance(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(Written(), "");
    for (int i = 0; i < 3; ++i) {
        recorder->Frame(0.1f, {0, 1.4f, 0}, {1, 0, 0, 0});
        wall->Advance(std::chrono::milliseconds(150));
    }
    // 1.05 s had passed at the eighth frame: it and everything before is on disk.
    EXPECT_EQ(
        Written(),
        "# recorded by wispdeck --record; replay with: wispdeck --headless --start-time 2026-01-01T12:00:00Z "
        "--script FILE\nseed 3\npose 0 1.4 0 0 0 0 1\nframe 0.1\nframes 8\n");
    // The first eight frames are already on disk as "frames 8", so the ninth starts a new count,
    // which Close writes out.
    recorder->Frame(0.1f, {0, 1.4f, 0}, {1, 0, 0, 0});
    EXPECT_TRUE(recorder->Close());
    EXPECT_TRUE(Written().ends_with("frames 8\nframes 1\n"));
}

}  // namespace
}  // namespace wispdeck
