/*
 * Plays a parsed script one action after another against a ScriptHost, turning actions into host
 * calls and, where time must pass, into RunFrame calls. Run drives the loop and Play does one
 * action; a failing action goes through Fail, which stores the message and ends the run. Meanwhile
 * Heard listens to the log and keeps a tally for the next ExpectLog. Run has AwaitNextExpect set
 * the text to look for ahead of time, since earlier lines are not kept and cannot be searched
 * later. The frame time is shared state: a Frame action changes how later timed actions are cut
 * up.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/RunLimits.h"
#include "engine/core/Log.h"

namespace wispdeck {

using Kind = ScriptAction::Kind;

ScriptRunner::ScriptRunner(ScriptHost& host, kiln::Log& log, float frameTime)
    : host_(host), log_(log), frameTime_(frameTime) {
    // The listener holds a raw this, so the runner must stay at one address while subscribed.
    // Lines logged from here on are counted, even before Run starts.
    heard_ = log_.Subscribe([this](const kiln::LogMessage& message) { Heard(message.text); });
}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Run(const ParsedScript& script) {
    // A script with a parse error is not played at all; the error becomes failure() as it stands,
    // without the line prefix that Fail adds.
    if (!script.error.empty()) {
        failure_ = script.error;
        return false;
    }
    // Set before the first action, so that a line logged by that very action can already match.
    AwaitNextExpect(script, 0);
    for (std::size_t i = 0; i < script.actions.size(); ++i) {
        if (!Play(script.actions[i])) {
            return false;
        }
        // Play has just read and reset the tally, so the search moves on to the text of the
        // following ExpectLog. Starting at i instead of i + 1 would find the same action again.
        if (script.actions[i].kind == Kind::ExpectLog) {
            AwaitNextExpect(script, i + 1);
        }
    }
    return true;
}

// With "ready" awaited, the lines "ready now" and "idle" leave a count of 2, "idle" as the last
// line and awaitedSeen_ true: a match holds until an ExpectLog resets it.
void ScriptRunner::Heard(const std::string& line) {
    ++linesSinceExpect_;
    lastLine_.assign(line);
    // An empty awaited_ means that no text is looked for; without this check find would match it
    // in any line.
    if (!awaited_.empty() && line.find(awaited_) != std::string::npos) {
        awaitedSeen_ = true;
    }
}

void ScriptRunner::AwaitNextExpect(const ParsedScript& script, std::size_t from) {
    // Cleared first, so that old text does not go on matching when no further ExpectLog follows.
    awaited_.clear();
    for (std::size_t i = from; i < script.actions.size(); ++i) {
        if (script.actions[i].kind == Kind::ExpectLog) {
            awaited_ = script.actions[i].text;
            return;
        }
    }
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        host_.RunFrame(frameTime_);
    }
}

// Rounds to the nearest whole frame: at 1/30 s a frame, 0.5 s gives 15 frames, 0.02 s gives 1 and
// 0.01 s gives 0. Callers that need at least one step must raise the result themselves.
int ScriptRunner::FramesFor(double seconds) const {
    return static_cast<int>(std::lround(seconds / static_cast<double>(frameTime_)));
}

// Scripts give points as a person reads a screenshot: x from the left, y from the top row.
glm::vec2 ScriptRunner::FromTop(double x, double y) const {
    return ScreenPointFromTop(x, y, host_.screenHeight());
}

// The result is always false, so a failing action can end Play, and with it Run, in one return
// statement.
bool ScriptRunner::Fail(const ScriptAction& action, const std::string& why) {
    failure_ = fmt::format("line {}: {}", action.line, why);
    log_.Error("script: {}", failure_);
    return false;
}

bool ScriptRunner::Play(const ScriptAction& action) {
    const auto& n = action.numbers;
    switch (action.kind) {
        case Kind::Seed:
            host_.SetSeed(RunLimits::SeedBits(static_cast<std::int64_t>(n[0])));
            return true;
        case Kind::Frame:
            frameTime_ = static_cast<float>(n[0]);
            return true;
        case Kind::Wait:
            Frames(FramesFor(n[0]));
            return true;
        case Kind::Frames:
            Frames(static_cast<int>(n[0]));
            return true;
        case Kind::Pause:
            host_.Pause(n[0]);
            return true;
        case Kind::Focus:
            host_.SetFocus(action.on);
            return true;
        case Kind::Suspend:
            host_.SetSuspended(action.on);
            return true;
        case Kind::Tap: {
            const glm::vec2 at = FromTop(n[0], n[1]);
            host_.TouchDown(at);
            // This frame lets the run see the finger down before it lifts; the one after TouchUp
            // plays out the release before the next action starts.
            Frames(1);
            host_.TouchUp(at);
            Frames(1);
            return true;
        }
        case Kind::Press:
        case Kind::PressText:
        case Kind::TapObject: {
            std::string why;
            // The three kinds differ only in how the point is found. It is passed to TouchDown as
            // the host gave it, without FromTop, and nothing is touched when there is none.
            std::optional<glm::vec2> at;
            std::string_view verb;
            if (action.kind == Kind::Press) {
                at = host_.FindPressable(action.text, why);
                verb = "press";
            } else if (action.kind == Kind::PressText) {
                at = host_.FindPressableByText(action.text, why);
                verb = "press-text";
            } else {
                at = host_.FindTappableObject(action.text, why);
                verb = "tap-object";
            }
            if (!at) {
                return Fail(action, fmt::format("{} {}: {}", verb, action.text, why));
            }
            host_.TouchDown(*at);
            Frames(1);
            host_.TouchUp(*at);
            Frames(1);
            return true;
        }
        case Kind::Drag: {
            const glm::vec2 from = FromTop(n[0], n[1]);
            const glm::vec2 to = FromTop(n[2], n[3]);
            // At least one step, so that even a drag too short for a frame moves the finger before
            // lifting it.
            const int steps = std::max(1, FramesFor(n[4]));
            host_.TouchDown(from);
            Frames(1);
            // Counting from 1 to steps makes the last move land exactly on the target. A 0.1 s
            // drag at 1/30 s a frame moves to 1/3, 2/3 and 3/3 of the way and takes 5 frames,
            // counting those after down and up.
            for (int i = 1; i <= steps; ++i) {
                host_.TouchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
                Frames(1);
            }
            host_.TouchUp(to);
            Frames(1);
            return true;
        }
        case Kind::Walk:
        case Kind::Turn:
        case Kind::Roll: {
            const int steps = FramesFor(n.back());
            // The duration is the last number of all three kinds. When it rounds to 0 frames, the
            // whole movement is still made, as one part with a share of 1 and no frame run after
            // it.
            const int parts = std::max(1, steps);
            const float share = 1.0f / static_cast<float>(parts);
            for (int i = 0; i < parts; ++i) {
                if (action.kind == Kind::Walk) {
                    host_.MovePhone(glm::vec3(n[0], n[1], n[2]) * share);
                } else if (action.kind == Kind::Turn) {
                    host_.TurnPhone(static_cast<float>(n[0]) * share, static_cast<float>(n[1]) * share);
                } else {
                    host_.RollPhone(static_cast<float>(n[0]) * share);
                }
                if (steps > 0) {
                    Frames(1);
                }
            }
            return true;
        }
        case Kind::Goto:
            host_.PlacePhone(glm::vec3(n[0], n[1], n[2]), static_cast<float>(n[3]), static_cast<float>(n[4]));
            return true;
        case Kind::Tremor:
            host_.SetTremor(action.on);
            return true;
        case Kind::Permission:
            host_.SetPermission(action.text, action.on);
            return true;
        case Kind::Network:
            host_.SetNetwork(action.on);
            return true;
        case Kind::Mic:
            host_.SetMicLevel(static_cast<float>(n[0]));
            return true;
        case Kind::Screenshot: {
            std::string why;
            if (!host_.Screenshot(action.text, why)) {
                return Fail(action, fmt::format("screenshot {}: {}", action.text, why));
            }
            return true;
        }
        case Kind::ExpectScreen: {
            const auto screen = host_.CurrentScreen();
            if (!screen) {
                return Fail(action, "no screen provider");
            }
            if (*screen != action.text) {
                return Fail(action, fmt::format("expected screen \"{}\", saw \"{}\"", action.text, *screen));
            }
            return true;
        }
        case Kind::ExpectLog: {
            // The tally is copied before the reset because the failure message below needs it. The
            // reset comes on success and failure alike, so each ExpectLog judges only the lines
            // since the one before.
            const bool seen = awaitedSeen_;
            const std::size_t count = linesSinceExpect_;
            const std::string last = count == 0 ? std::string("nothing") : "\"" + lastLine_ + "\"";
            linesSinceExpect_ = 0;
            lastLine_ = std::string();
            awaitedSeen_ = false;
            if (!seen) {
                return Fail(action,
                            fmt::format("expected a log line containing \"{}\"; saw {} lines since the last "
                                        "expect, the last {}",
                                        action.text, count, last));
            }
            return true;
        }
        case Kind::Log:
            log_.Info("script: {}", action.text);
            return true;
        case Kind::Touch: {
            // Handled before the point is worked out, as a cancel uses no coordinates.
            if (action.text == "cancel") {
                host_.TouchCancel();
                return true;
            }
            const glm::vec2 at = FromTop(n[0], n[1]);
            if (action.text == "down") {
                host_.TouchDown(at);
            } else if (action.text == "move") {
                host_.TouchMove(at);
            } else {
                host_.TouchUp(at);
            }
            return true;
        }
        case Kind::Pose:
            // The script gives the rotation as x, y, z, w in n[3] to n[6], while the glm
            // constructor takes w first.
            host_.PosePhone(glm::vec3(n[0], n[1], n[2]),
                            glm::quat(static_cast<float>(n[6]), static_cast<float>(n[3]),
                                      static_cast<float>(n[4]), static_cast<float>(n[5])));
            return true;
    }
    return true;
}

}  // namespace wispdeck
