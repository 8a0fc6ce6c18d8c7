#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace wispdeck {

// One line of an input script: the plain-text format that drives headless runs, end-to-end tests and
// bug reproductions. Record mode writes the same format.
struct ScriptAction {
    enum class Kind {
        Seed,
        Frame,
        Wait,
        Frames,
        Pause,
        Focus,
        Suspend,
        Tap,
        Press,
        PressText,
        TapObject,
        Drag,
        Walk,
        Turn,
        Roll,
        Goto,
        Tremor,
        Permission,
        Network,
        Mic,
        Screenshot,
        ExpectScreen,
        ExpectLog,
        Log,
        // What record mode writes for exact replay: one finger's raw steps and the phone's exact pose.
        Touch,
        Pose,
    };
    Kind kind = Kind::Log;
    int line = 0;
    std::vector<double> numbers;
    std::string text;  // a name, a file, an id or free text; a touch's step: "down", "move", "up", "cancel"
    bool on = false;   // focus, suspend, tremor, network, permission (grant)
};

struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::string error;  // "line N: ..." for the first bad line; empty when the script is fine
};

ParsedScript ParseInputScript(std::string_view text);
// The same action as one script line, for record mode.
std::string FormatScriptAction(const ScriptAction& action);
// A script's point (x from the left, y from the top row, as a person reads a screenshot) in engine screen
// pixels (y up). Record mode writes touches so that this gives back exactly the point it applied.
glm::vec2 ScreenPointFromTop(double x, double yFromTop, int screenHeight);

}  // namespace wispdeck
