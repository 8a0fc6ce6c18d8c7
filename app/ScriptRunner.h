#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptHost.h"
#include "engine/core/Connection.h"

namespace kiln {
class Log;
}

namespace wispdeck {

// Plays an input script against a run, frame by frame. Timed actions are cut into frames of the current
// frame time; expectations stop the script at their line with what was seen.
class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, kiln::Log& log, float frameTime);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // False when an action failed; failure() then says "line N: ..." and what was seen.
    bool Run(const ParsedScript& script);
    const std::string& failure() const { return failure_; }
    float frameTime() const { return frameTime_; }
    // What is held of the log for the next expect-log: its last line only, however long the run.
    std::size_t heldLogBytes() const { return lastLine_.capacity(); }

private:
    bool Play(const ScriptAction& action);
    void Frames(int count);
    int FramesFor(double seconds) const;
    glm::vec2 FromTop(double x, double y) const;
    bool Fail(const ScriptAction& action, const std::string& why);
    void Heard(const std::string& line);
    // The text the next expect-log of the script looks for, from action `from` on; empty when none follows.
    void AwaitNextExpect(const ParsedScript& script, std::size_t from);

    ScriptHost& host_;
    kiln::Log& log_;
    float frameTime_;
    // Since the last expect-log: how many lines came, the last of them, and whether one held the text the
    // next expect-log looks for. That text is known in advance, so no other line needs keeping.
    std::size_t linesSinceExpect_ = 0;
    std::string lastLine_;
    std::string awaited_;
    bool awaitedSeen_ = false;
    std::string failure_;
    kiln::Connection heard_;  // last, so it goes before what its listener fills
};

}  // namespace wispdeck
