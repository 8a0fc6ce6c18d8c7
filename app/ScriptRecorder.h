#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SystemClock.h"
#include "engine/io/TextWriter.h"

namespace kiln {
class Log;
}

namespace wispdeck {

// Record mode: writes a run as an input script that replays it exactly — the seed, each frame's time,
// the finger's raw steps and the phone's exact pose whenever it changed. Runs of equal frames are folded
// into one `frames N` line. What is recorded reaches the file at least once a second of the machine's time,
// so a crash loses at most the last second; a write that fails stops the recording with an Error.
class ScriptRecorder {
public:
    static constexpr std::chrono::seconds kFlushEvery{1};

    // `wallClock` paces the flushes: the machine's own, whatever clock the run uses.
    explicit ScriptRecorder(std::unique_ptr<kiln::Clock> wallClock = std::make_unique<kiln::SystemClock>());
    // False with the reason when the file cannot be made. `replayFlags` go into the header comment: what
    // a replay must pass for the device clock to start where this run's did. A failed write later goes to
    // `log` as an Error.
    bool Open(const std::filesystem::path& file, const std::string& replayFlags, kiln::Log& log,
              std::string& why);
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
    // Writes out the rest; false when any write of the recording failed.
    bool Close();
    bool failed() const { return failed_; }

private:
    void Line(const std::string& line);
    void FlushFrames();
    void Flush();
    void Fail(const std::string& why);

    std::unique_ptr<kiln::Clock> wallClock_;
    kiln::Log* log_ = nullptr;
    std::string path_;
    std::chrono::nanoseconds flushedAt_{0};
    bool failed_ = false;
    kiln::TextWriter writer_;
    bool open_ = false;
    int pendingFrames_ = 0;
    float frameTime_ = -1;
    bool hasPose_ = false;
    glm::vec3 position_{0, 0, 0};
    glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace wispdeck
