#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/io/TextWriter.h"

namespace wispdeck {

// Record mode: writes a run as an input script that replays it exactly — the seed, each frame's time,
// the finger's raw steps and the phone's exact pose whenever it changed. Runs of equal frames are folded
// into one `frames N` line.
class ScriptRecorder {
public:
    ScriptRecorder() = default;
    // False with the reason when the file cannot be made. `replayFlags` go into the header comment: what
    // a replay must pass for the device clock to start where this run's did.
    bool Open(const std::filesystem::path& file, const std::string& replayFlags, std::string& why);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    void Seed(int seed);
    // `kind` is "down", "move" or "up"; `point` is in engine screen pixels (y up). Returns the point as a
    // replay of the line reads it, which is the one to apply.
    glm::vec2 Touch(std::string_view kind, glm::vec2 point, int screenHeight);
    void Focus(bool focused);
    // Any other action, as the script line it is (permissions, network, microphone, tremor, suspend, a
    // touch's cancel).
    void Action(const std::string& line) { Line(line); }
    // Before each frame runs: its time and the phone's pose as the hand holds it.
    void Frame(float frameTime, glm::vec3 position, glm::quat rotation);
    void Close();

private:
    void Line(const std::string& line);
    void FlushFrames();

    kiln::TextWriter writer_;
    bool open_ = false;
    int pendingFrames_ = 0;
    float frameTime_ = -1;
    bool hasPose_ = false;
    glm::vec3 position_{0, 0, 0};
    glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace wispdeck
