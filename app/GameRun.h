#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/AppOptions.h"
#include "app/InputScript.h"

namespace kiln {
class Engine;
class SimulatedMicrophone;
class Window;
}  // namespace kiln

namespace wispdeck {

class AppScriptHost;

// One run of the game: makes the Engine, installs the services and backends its mode asks for, builds the
// start scene, runs the loop and ends it through OnApplicationQuit and the join of pending writes.
class GameRun {
public:
    enum class Mode { Headless, Window };

    // `executable` is where the program lives, for finding data/ beside it. Throws std::runtime_error with
    // the reason when the start cannot go on (an unreadable --config, no content folder).
    explicit GameRun(const AppOptions& options, Mode mode = Mode::Headless,
                     std::filesystem::path executable = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    kiln::Engine& engine() { return *engine_; }
    // Each returns the process exit code: 0, or 1 when the script failed or the recording could not be
    // written.
    int RunHeadless();
    // Called after every headless frame: tests read the whole state of each frame through it.
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // Needs a display; throws std::runtime_error with SDL's reason when none can be opened.
    int RunWindow();
    // The same run on any window: tests give one that plays events they wrote.
    int RunWindow(kiln::Window& window);

private:
    // A headless frame: the engine's frame, then the periodic screenshot if one is due.
    void HeadlessFrame(float frameTime);
    // Reads and parses --script; a failure is logged and leaves the script empty with its error set.
    ParsedScript LoadScript();
    int RunScript(const ParsedScript& script, AppScriptHost& host);
    std::filesystem::path OutFolder() const;
    int Finish(int code);

    AppOptions options_;
    Mode mode_;
    std::filesystem::path executable_;
    std::unique_ptr<kiln::Engine> engine_;
    std::function<void()> frameObserver_;
    kiln::SimulatedMicrophone* microphone_ = nullptr;
    std::int32_t seed_ = 0;
    double nextScreenshot_ = 0;
    int screenshotCount_ = 0;
};

}  // namespace wispdeck
