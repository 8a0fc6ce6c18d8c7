/*
 * Turns script text into a list of actions, and an action back into its line. One table of verbs
 * drives both directions: the parser splits the text into lines, finds the verb, reads its
 * arguments in the form the table gives and then checks the numbers against the run limits. The
 * first bad line ends the parse with its line number and leaves no actions, so a caller gets
 * either the whole script or an error. The last function turns a point counted from the top row
 * into y-up screen pixels.
 */
#include "app/InputScript.h"

#include <fmt/format.h>
#include <array>
#include <cmath>

#include "app/RunLimits.h"
#include "engine/math/FloatText.h"

namespace wispdeck {

namespace {

using Kind = ScriptAction::Kind;

// One row describes the arguments of a verb. The switchWord form is handled before the word count
// is checked, so the 0 beside it is never compared with that count.
struct Verb {
    std::string_view name;
    Kind kind;
    int numbers;  // how many numbers follow; -1: the rest of the line is text
    bool switchWord = false;
};

// Names and kinds are each unique here: ParseLine searches by name and FormatScriptAction by kind.
// A new kind needs its own row, or formatting it yields an empty line. Permission is listed with 0
// numbers because ParseLine reads its two words in a branch of its own.
constexpr std::array kVerbs = {
    Verb{"seed", Kind::Seed, 1},
    Verb{"frame", Kind::Frame, 1},
    Verb{"wait", Kind::Wait, 1},
    Verb{"frames", Kind::Frames, 1},
    Verb{"pause", Kind::Pause, 1},
    Verb{"focus", Kind::Focus, 0, true},
    Verb{"suspend", Kind::Suspend, 0, true},
    Verb{"tap", Kind::Tap, 2},
    Verb{"press", Kind::Press, -1},
    Verb{"press-text", Kind::PressText, -1},
    Verb{"tap-object", Kind::TapObject, -1},
    Verb{"drag", Kind::Drag, 5},
    Verb{"walk", Kind::Walk, 4},
    Verb{"turn", Kind::Turn, 3},
    Verb{"roll", Kind::Roll, 2},
    Verb{"goto", Kind::Goto, 5},
    Verb{"tremor", Kind::Tremor, 0, true},
    Verb{"permission", Kind::Permission, 0},
    Verb{"network", Kind::Network, 0, true},
    Verb{"mic", Kind::Mic, 1},
    Verb{"screenshot", Kind::Screenshot, -1},
    Verb{"expect-screen", Kind::ExpectScreen, -1},
    Verb{"expect-log", Kind::ExpectLog, -1},
    Verb{"log", Kind::Log, -1},
    Verb{"touch", Kind::Touch, 2},
    Verb{"pose", Kind::Pose, 7},
};

// Strips \r as well, so a script with CRLF line ends parses like one with LF. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits at runs of spaces and tabs: "10  20" gives "10" and "20", and an empty text gives no
// words. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        text = Trim(text);
        if (text.empty()) {
            return words;
        }
        const auto end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return words;
        }
        text.remove_prefix(end);
    }
}

// The numbers of a line within what a run can do: counts whole, durations capped so that no frame count
// or clock overflows. Returns an error text or "".
std::string CheckRanges(const Verb& verb, const std::vector<double>& numbers) {
    using namespace RunLimits;
    // front() needs at least one number. ParseLine gets here only after the count matched a verb
    // that takes one or more, since the verbs listed with 0 have returned by then.
    const double first = numbers.front();
    switch (verb.kind) {
        case Kind::Seed:
            // Signed and unsigned spellings of 32 bits both pass, so -1 and 4294967295 are
            // accepted while 1.5 and 4294967296 are refused.
            if (first != std::floor(first) || first < kMinSeed || first > kMaxSeed) {
                return "seed takes a whole number from -2147483648 to 4294967295";
            }
            return "";
        case Kind::Frame:
            if (first < kMinFrameTime || first > kMaxFrameTime) {
                return fmt::format("frame takes a time from {} to {:.0f} seconds", kMinFrameTime,
                                   kMaxFrameTime);
            }
            return "";
        case Kind::Frames:
            // The upper bound is 1e5 / 1e-3 = 100000000 frames, which fits in an int.
            if (first != std::floor(first) || first < 0 || first > kMaxFrames) {
                return fmt::format("frames takes a whole number from 0 to {:.0f}", kMaxFrames);
            }
            return "";
        case Kind::Pause:
            if (first < 0 || first > kMaxPause) {
                return fmt::format("pause takes from 0 to {:.0f} seconds", kMaxPause);
            }
            return "";
        case Kind::Mic:
            if (first < 0 || first > 1) {
                return "mic takes a level from 0 to 1";
            }
            return "";
        default:
            break;
    }
    // The last number of these is a time, never negative.
    const bool lastIsDuration = verb.kind == Kind::Wait || verb.kind == Kind::Drag ||
                                verb.kind == Kind::Walk || verb.kind == Kind::Turn || verb.kind == Kind::Roll;
    // For "drag 10 20 30 40 0.5" the 0.5 is checked here, and all five numbers still go through
    // the magnitude check below.
    if (lastIsDuration && (numbers.back() < 0 || numbers.back() > kMaxSeconds)) {
        return fmt::format("{} takes a time from 0 to {:.0f} seconds", verb.name, kMaxSeconds);
    }
    for (double number : numbers) {
        if (std::abs(number) > kMaxMagnitude) {
            return fmt::format("{} takes numbers from -{:.0f} to {:.0f}", verb.name, kMaxMagnitude,
                               kMaxMagnitude);
        }
    }
    return "";
}

// Parses one non-empty, non-comment line; returns an error text or "".
std::string ParseLine(std::string_view line, ScriptAction& action) {
    const auto split = line.find_first_of(" \t");
    const std::string_view verbName = line.substr(0, split);
    const std::string_view rest =
        split == std::string_view::npos ? std::string_view() : Trim(line.substr(split));
    const Verb* verb = nullptr;
    for (const Verb& candidate : kVerbs) {
        if (candidate.name == verbName) {
            verb = &candidate;
        }
    }
    if (verb == nullptr) {
        return fmt::format("unknown action \"{}\"", verbName);
    }
    action.kind = verb->kind;
    if (verb->numbers < 0) {
        if (rest.empty()) {
            return fmt::format("{} needs a text", verb->name);
        }
        // Copied because `rest` is only a view of the script, which the action may outlive. Inner
        // spaces are kept and a # does not start a comment here, so "log a # b" gives the text "a
        // # b".
        action.text = std::string(rest);
        return "";
    }
    std::vector<std::string_view> words = Words(rest);
    if (verb->kind == Kind::Touch) {
        // touch down|move|up X Y, or touch cancel
        if (words.size() == 1 && words[0] == "cancel") {
            action.text = "cancel";
            return "";
        }
        if (words.empty() || (words[0] != "down" && words[0] != "move" && words[0] != "up")) {
            return "touch takes down, move or up, then X Y; or cancel";
        }
        action.text = std::string(words[0]);
        // With the step word gone, "touch down 10 20" leaves two words, the count that the table
        // gives for touch.
        words.erase(words.begin());
    }
    if (verb->kind == Kind::Permission) {
        if (words.size() != 2 || (words[1] != "grant" && words[1] != "deny")) {
            return "permission takes NAME grant|deny";
        }
        action.text = std::string(words[0]);
        action.on = words[1] == "grant";
        return "";
    }
    if (verb->switchWord) {
        if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) {
            return fmt::format("{} takes on or off", verb->name);
        }
        action.on = words[0] == "on";
        return "";
    }
    if (static_cast<int>(words.size()) != verb->numbers) {
        return fmt::format("{} takes {} numbers", verb->name, verb->numbers);
    }
    for (std::string_view word : words) {
        const auto number = kiln::ParseDouble(word);
        if (!number) {
            return fmt::format("\"{}\" is not a number", word);
        }
        // NaN has to stop here: ordered comparisons with it are false, so it would slip through
        // checks such as the one on frame times.
        if (!std::isfinite(*number)) {
            return fmt::format("\"{}\" is not a finite number", word);
        }
        action.numbers.push_back(*number);
    }
    return CheckRanges(*verb, action.numbers);
}

}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    // The lineNumber test lets an empty text in for one pass, which ends at the break below with
    // no actions and no error. A newline at the very end of the text adds no further line.
    while (!text.empty() || lineNumber == 0) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            if (text.empty()) {
                break;
            }
            continue;
        }
        ScriptAction action;
        action.line = lineNumber;
        const std::string error = ParseLine(line, action);
        if (!error.empty()) {
            parsed.error = fmt::format("line {}: {}", lineNumber, error);
            parsed.actions.clear();
            return parsed;
        }
        parsed.actions.push_back(std::move(action));
    }
    return parsed;
}

// Undoes ParseLine for actions of the shape it produces: the verb, then any word or text, then the
// numbers in stored order. The fields are not checked against the limits here.
std::string FormatScriptAction(const ScriptAction& action) {
    for (const Verb& verb : kVerbs) {
        if (verb.kind != action.kind) {
            continue;
        }
        std::string line(verb.name);
        if (verb.kind == Kind::Permission) {
            return fmt::format("{} {} {}", line, action.text, action.on ? "grant" : "deny");
        }
        if (verb.switchWord) {
            return line + (action.on ? " on" : " off");
        }
        if (verb.numbers < 0) {
            return line + " " + action.text;
        }
        if (verb.kind == Kind::Touch) {
            line += " " + action.text;
            // A cancel carries no point, and ParseLine accepts it only when nothing follows the
            // word.
            if (action.text == "cancel") {
                return line;
            }
        }
        for (double number : action.numbers) {
            line += " " + kiln::FormatDouble(number);
        }
        return line;
    }
    return "";
}

// Row 0 is the top: with a height of 1000, a y of 0 becomes 999 and 999 becomes 0. Nothing is
// clamped, so a point off the screen stays off it.
glm::vec2 ScreenPointFromTop(double x, double yFromTop, int screenHeight) {
    // In double: for a float y, (height - 1) - y is exact, so a recorded point comes back to the bit.
    return {static_cast<float>(x), static_cast<float>(static_cast<double>(screenHeight - 1) - yFromTop)};
}

}  // namespace wispdeck
