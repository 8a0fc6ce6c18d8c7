#include "app/InputScript.h"

#include <fmt/format.h>
#include <array>

#include "engine/math/FloatText.h"

namespace wispdeck {

namespace {

using Kind = ScriptAction::Kind;

struct Verb {
    std::string_view name;
    Kind kind;
    int numbers;  // how many numbers follow; -1: the rest of the line is text
    bool switchWord = false;
};

constexpr std::array kVerbs = {
    Verb{"seed", Kind::Seed, 1},
    Verb{"frame", Kind::Frame, 1},
    Verb{"wait", Kind::Wait, 1},
    Verb{"frames", Kind::Frames, 1},
    Verb{"pause", Kind::Pause, 1},
    Verb{"focus", Kind::Focus, 0, true},
    Verb{"tap", Kind::Tap, 2},
    Verb{"press", Kind::Press, -1},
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

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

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
        action.text = std::string(rest);
        return "";
    }
    std::vector<std::string_view> words = Words(rest);
    if (verb->kind == Kind::Touch) {
        // touch down|move|up X Y
        if (words.empty() || (words[0] != "down" && words[0] != "move" && words[0] != "up")) {
            return "touch takes down, move or up, then X Y";
        }
        action.text = std::string(words[0]);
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
        action.numbers.push_back(*number);
    }
    if (verb->kind == Kind::Frame && !(action.numbers[0] > 0)) {
        return "frame takes a time above 0";
    }
    // The last number of these is a time or an amount, never negative.
    const bool lastIsDuration = verb->kind == Kind::Wait || verb->kind == Kind::Frames ||
                                verb->kind == Kind::Pause || verb->kind == Kind::Mic ||
                                verb->kind == Kind::Drag || verb->kind == Kind::Walk ||
                                verb->kind == Kind::Turn || verb->kind == Kind::Roll;
    if (lastIsDuration && action.numbers.back() < 0) {
        return fmt::format("{} takes no negative time or amount", verb->name);
    }
    if (verb->kind == Kind::Mic && action.numbers[0] > 1) {
        return "mic takes a level from 0 to 1";
    }
    return "";
}

}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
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
        }
        for (double number : action.numbers) {
            line += " " + kiln::FormatDouble(number);
        }
        return line;
    }
    return "";
}

}  // namespace wispdeck
