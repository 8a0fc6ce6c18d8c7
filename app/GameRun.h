#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

// One run of the game: makes the Engine, installs the backends the options ask for, builds the start
// scene, runs the loop and ends it through OnApplicationQuit and the join of pending writes.
class GameRun {
public:
    explicit GameRun(const AppOptions& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    kiln::Engine& engine() { return *engine_; }
    // Returns the process exit code.
    int RunHeadless();

private:
    AppOptions options_;
    std::unique_ptr<kiln::Engine> engine_;
};

}  // namespace wispdeck
