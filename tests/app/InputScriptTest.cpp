#include <gtest/gtest.h>

#include "app/InputScript.h"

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
        "drag 10 20 30 40 0.5\n"
        "walk 0 0 1.5 2\n"
        "turn 90 -10 1\n"
        "goto 1 1.4 2 180 0\n"
        "permission android.permission.CAMERA deny\n"
        "network off\n"
        "mic 0.8\n"
        "expect-log DESK IS FULL\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.actions.size(), 12u);
    EXPECT_EQ(parsed.actions[0].kind, Kind::Seed);
    EXPECT_EQ(parsed.actions[0].line, 2);
    EXPECT_EQ(parsed.actions[2].numbers, (std::vector<double>{270, 1100}));
    EXPECT_EQ(parsed.actions[3].text, "CameraButton");
    EXPECT_EQ(parsed.actions[8].text, "android.permission.CAMERA");
    EXPECT_FALSE(parsed.actions[8].on);
    EXPECT_FALSE(parsed.actions[9].on);
    EXPECT_EQ(parsed.actions[11].text, "DESK IS FULL");
}

TEST(InputScript, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown action \"jump\""},
        {"tap 10\n", "line 1: tap takes 2 numbers"},
        {"tap ten 20\n", "line 1: \"ten\" is not a number"},
        {"frame 0\n", "line 1: frame takes a time above 0"},
        {"wait -1\n", "line 1: wait takes no negative time or amount"},
        {"walk 1 0 0 -2\n", "line 1: walk takes no negative time or amount"},
        {"mic 1.5\n", "line 1: mic takes a level from 0 to 1"},
        {"focus maybe\n", "line 1: focus takes on or off"},
        {"permission CAMERA\n", "line 1: permission takes NAME grant|deny"},
        {"press\n", "line 1: press needs a text"},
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

TEST(InputScript, FormattedLinesReadBackAsTheSameActions) {
    const char* script =
        "seed -3\nframe 0.016666668\ntap 1.5 2\nfocus off\ntremor on\npermission X grant\nscreenshot a.png\n"
        "touch down 3 4\ntouch move 3 4.25\ntouch cancel\nsuspend on\nsuspend off\ntouch up 3.5 4\npose 0 "
        "1.4 0.25 0 0.70710677 0 0.70710677\n";
    const ParsedScript first = ParseInputScript(script);
    ASSERT_EQ(first.error, "");
    std::string again;
    for (const ScriptAction& action : first.actions) {
        again += FormatScriptAction(action) + "\n";
    }
    EXPECT_EQ(again, script);
}

}  // namespace
}  // namespace wispdeck
