#include "app/GameRun.h"

#include <cmath>
#include <stdexcept>

#include "app/LocalNtpServer.h"
#include "app/StartTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClock.h"
#include "engine/io/FileTasks.h"
#include "engine/io/Files.h"
#include "engine/io/PlatformSettingsJson.h"
#include "scenes/SceneRegistry.h"

namespace wispdeck {

namespace {

// Defaults in code, then the --config file, then the flags.
void ApplySettings(const AppOptions& options, kiln::PlatformSettings& settings) {
    if (!options.configFile.empty()) {
        std::string text;
        if (kiln::FileStatus status = kiln::Files::ReadText(options.configFile, text); !status) {
            throw std::runtime_error("cannot read --config " + options.configFile + ": " + status.message);
        }
        std::string error;
        if (!kiln::ReadPlatformSettings(text, settings, &error)) {
            throw std::runtime_error("--config " + options.configFile + ": " + error);
        }
    }
    if (!options.dataDir.empty()) {
        settings.dataDir = options.dataDir;
    }
    if (options.ntpLocal) {
        settings.ntpLocal = true;
    }
    if (options.windowGiven) {
        settings.windowWidth = options.windowWidth;
        settings.windowHeight = options.windowHeight;
    }
}

}  // namespace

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
    ApplySettings(options, engine.settings());
    engine.screen().SetSize(engine.settings().windowWidth, engine.settings().windowHeight);
    engine.Install(std::make_unique<kiln::FileTasks>());
    if (engine.settings().ntpLocal) {
        engine.Install(std::make_unique<LocalNtpServer>(engine));
    }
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
