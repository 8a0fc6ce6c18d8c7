#include "app/GameRun.h"

#include <cmath>

#include "app/StartTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClock.h"
#include "scenes/SceneRegistry.h"

namespace wispdeck {

GameRun::GameRun(const AppOptions& options) : options_(options), engine_(std::make_unique<kiln::Engine>()) {
    kiln::Engine& engine = *engine_;
    engine.runModes().isDebugBuild = options.debugBuild;
#ifndef NDEBUG
    engine.runModes().isDebugBuild = true;
#endif
    engine.random().InitState(options.seed);
    kiln::UtcTime start = kiln::SimulatedClock::DefaultStart();
    if (!options.startTime.empty()) {
        if (auto parsed = ParseStartTime(options.startTime)) {
            start = *parsed;
        } else {
            engine.log().Error("wispdeck: --start-time \"{}\" is not YYYY-MM-DDTHH:MM:SSZ; using the default",
                               options.startTime);
        }
    }
    engine.SetClock(std::make_unique<kiln::SimulatedClock>(start, std::chrono::minutes(options.utcOffsetMinutes)));
    engine.settings().dataDir = options.dataDir;
    engine.settings().windowWidth = options.windowWidth;
    engine.settings().windowHeight = options.windowHeight;
    engine.screen().SetSize(options.windowWidth, options.windowHeight);
    RegisterGame(engine);
}

GameRun::~GameRun() = default;

int GameRun::RunHeadless() {
    kiln::Engine& engine = *engine_;
    engine.BuildStartScene(StartSceneName());
    long frames = options_.frames;
    if (frames < 0 && options_.seconds >= 0) {
        frames = std::lround(options_.seconds / options_.frameTime);
    }
    if (frames < 0) {
        frames = 600;
    }
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.Frame(options_.frameTime);
    }
    engine.Shutdown();
    return 0;
}

}  // namespace wispdeck
