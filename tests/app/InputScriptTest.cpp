/*
 * Checks the script language: ParseInputScript turns text into a list of actions or a single error
 * naming the line, and FormatScriptAction turns an action back into its line. The tests cover the
 * meaning of the parsed fields, the wording of errors, the limits on numbers and the round trip
 * between the two functions.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "app/RunLimits.h"

namespace wispdeck {
namespace {

using Kind = ScriptAction::Kind;

TEST(InputScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    const ParsedScript parsed = ParseInputScript(
        "# open the camera app\n"
        "seed 42\n"
        "frame 0.02\n"
        "\n"
        "tap 270 1100\n"
        "press CameraButton\n"
        "press-text EMF  READER \n"
        "drag 10 20 30 40 0.5\n"
        "walk 0 0 1.5 2\n"
        "turn 90 -10 1\n"
        "goto 1 1.4 2 180 0\n"
        "permission android.permission.CAMERA deny\n"
        "network off\n"
        "mic 0.8\n"
        "expect-log DESK IS FULL\n"
        "tap-object EMF\n");
    ASSERT_EQ(parsed.error, "");
    // Stops the test if the count is off, because the checks below index the list directly.
    ASSERT_EQ(parsed.actions.size(), 14u);
    EXPECT_EQ(parsed.actions[0].kind, Kind::Seed);
    EXPECT_EQ(parsed.actions[0].line, 2);
    EXPECT_EQ(parsed.actions[2].numbers, (std::vector<double>{270, 1100}));
    EXPECT_EQ(parsed.actions[3].text, "CameraButton");
    EXPECT_EQ(parsed.actions[4].kind, Kind::PressText);
    EXPECT_EQ(parsed.actions[4].text, "EMF  READER") << "inner spaces kept, the line's end trimmed";
    EXPECT_EQ(FormatScriptAction(parsed.actions[4]), "press-text EMF  READER");
    // The permission's name goes into the text and the grant or deny into the flag, so deny reads
    // as off.
    EXPECT_EQ(parsed.actions[9].text, "android.permission.CAMERA");
    EXPECT_FALSE(parsed.actions[9].on);
    EXPECT_FALSE(parsed.actions[10].on);
    EXPECT_EQ(parsed.actions[12].text, "DESK IS FULL");
    EXPECT_EQ(parsed.actions[13].kind, Kind::TapObject);
    EXPECT_EQ(parsed.actions[13].text, "EMF");
}

// One bad line discards the whole script. In the first case "wait 1" is valid, yet no action is
// left, so a script can't run halfway into a mistake.
TEST(InputScript, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The number count and the numbers themselves are separate checks: "tap 10" has too few, "tap
    // ten 20" has enough but one is unreadable. For walk the last number is the time, so -2 is
    // refused there. A touch takes coordinates except for cancel, which must stand alone.
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown action \"jump\""},
        {"tap 10\n", "line 1: tap takes 2 numbers"},
        {"tap ten 20\n", "line 1: \"ten\" is not a number"},
        {"frame 0\n", "line 1: frame takes a time from 0.001 to 3600 seconds"},
        {"wait -1\n", "line 1: wait takes a time from 0 to 100000 seconds"},
        {"walk 1 0 0 -2\n", "line 1: walk takes a time from 0 to 100000 seconds"},
        {"mic 1.5\n", "line 1: mic takes a level from 0 to 1"},
        {"focus maybe\n", "line 1: focus takes on or off"},
        {"permission CAMERA\n", "line 1: permission takes NAME grant|deny"},
        {"press\n", "line 1: press needs a text"},
        {"press-text   \n", "line 1: press-text needs a text"},
        {"tap-object\n", "line 1: tap-object needs a text"},
        {"touch sideways 1 2\n", "line 1: touch takes down, move or up, then X Y; or cancel"},
        {"touch cancel 1 2\n", "line 1: touch takes down, move or up, then X Y; or cancel"},
        {"suspend\n", "line 1: suspend takes on or off"},
        {"pose 1 2 3\n", "line 1: pose takes 7 numbers"},
    };
    for (const Case& c : cases) {
        const ParsedScript parsed = ParseInputScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        EXPECT_TRUE(parsed.actions.empty());
    }
}

// An infinite or NaN value is refused as such, before the action's own range is considered. A
// finite value can still be out of range, as 1e-300 is for a frame time, and a count must also be
// whole, so 2.5 frames is refused.
TEST(InputScript, NumbersAreFiniteAndInRangeSoNoCountOrClockOverflows) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1e12\n", "line 1: frames takes a whole number from 0 to 100000000"},
        {"frames 2.5\n", "line 1: frames takes a whole number from 0 to 100000000"},
        {"wait inf\n", "line 1: \"inf\" is not a finite number"},
        {"wait 1e6\n", "line 1: wait takes a time from 0 to 100000 seconds"},
        {"frame 1e-300\n", "line 1: frame takes a time from 0.001 to 3600 seconds"},
        {"frame 1e10\n", "line 1: frame takes a time from 0.001 to 3600 seconds"},
        {"wait 1\npause 9e9\n", "line 2: pause takes from 0 to 3155760000 seconds"},
        {"seed 1e20\n", "line 1: seed takes a whole number from -2147483648 to 4294967295"},
        {"seed 4294967296\n", "line 1: seed takes a whole number from -2147483648 to 4294967295"},
        {"seed 0.5\n", "line 1: seed takes a whole number from -2147483648 to 4294967295"},
        {"mic nan\n", "line 1: \"nan\" is not a finite number"},
        {"goto nan 1 2 0 0\n", "line 1: \"nan\" is not a finite number"},
        {"goto 1e12 1 2 0 0\n", "line 1: goto takes numbers from -1000000000 to 1000000000"},
        {"tap 10 -inf\n", "line 1: \"-inf\" is not a finite number"},
        {"drag 0 0 1 1 1e300\n", "line 1: drag takes a time from 0 to 100000 seconds"},
    };
    for (const Case& c : cases) {
        const ParsedScript parsed = ParseInputScript(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
    }
    // These values lie on the limits and must be accepted, so the ranges include their ends.
    const ParsedScript edges = ParseInputScript(
        "seed -1\nseed 4294967295\nframes 100000000\npause 3155760000\n"
        "frame 0.001\nwait 100000\nmic 1\n");
    ASSERT_EQ(edges.error, "");
    // The numbers are stored as doubles, which hold whole numbers of this size exactly, so the
    // casts lose nothing. -1 and 4294967295 must then give the same 32 seed bits.
    EXPECT_EQ(RunLimits::SeedBits(static_cast<std::int64_t>(edges.actions[0].numbers[0])),
              RunLimits::SeedBits(static_cast<std::int64_t>(edges.actions[1].numbers[0])));
}

// The script is already in the form the formatter writes, so the result can be compared character
// by character. Values such as 0.016666668 need eight significant digits; printing six would give
// 0.0166667 and a different frame time. The touch cancel line must come back without coordinates.
TEST(InputScript, FormattedLinesReadBackAsTheSameActions) {
    const char* script =
        "seed -3\nframe 0.016666668\ntap 1.5 2\nfocus off\ntremor on\npermission X grant\nscreenshot "
        "a.png\ntap-object EMF\n"
        "touch down 3 4\ntouch move 3 4.25\ntouch cancel\nsuspend on\nsuspend off\ntouch up 3.5 4\npose 0 "
        "1.4 0.25 0 0.70710677 0 0.70710677\n";
    const ParsedScript first = ParseInputScript(script);
    ASSERT_EQ(first.error, "");
    std::string again;
    for (const ScriptAction& action : first.actions) {
        // The formatter returns a line without its line break, so it is added here.
        again += FormatScriptAction(action) + "\n";
    }
    EXPECT_EQ(again, script);
}

}  // namespace
}  // namespace wispdeck
