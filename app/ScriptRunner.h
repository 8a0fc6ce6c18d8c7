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

private:
    bool Play(const ScriptAction& action);
    void Frames(int count);
    int FramesFor(double seconds) const;
    glm::vec2 FromTop(double x, double y) const;
    bool Fail(const ScriptAction& action, const std::string& why);

    ScriptHost& host_;
    kiln::Log& log_;
    float frameTime_;
    std::vector<std::string> linesSinceExpect_;
    std::string failure_;
    kiln::Connection heard_;  // last, so it goes before what its listener fills
};

}  // namespace wispdeck
