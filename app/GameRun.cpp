/*
 * Sets up one run of the game and drives its loop, headless or in a window. The constructor seeds
 * the random generator, picks the clock, applies the settings and installs the services, in that
 * order. Both run methods then load the script, build the start scene and send frames through an
 * AppScriptHost, so scripted and live input take the same path. Finish shuts the engine down on
 * each normal return, while start-up failures are thrown. A run method is meant to be called once
 * per GameRun, since it ends with the engine shut down.
 */
#include "app/GameRun.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "app/AppScriptHost.h"
#include "app/GameServices.h"
#include "app/RunLimits.h"
#include "app/ScriptRecorder.h"
#include "app/ScriptRunner.h"
#include "app/StartTime.h"
#include "app/WindowInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/SystemClock.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/PlatformSettingsJson.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "scenes/SceneRegistry.h"

namespace wispdeck {

namespace {

// A config file is a page of settings. A script may be a recorded session, a pose line a frame: this
// holds about an hour of one.
constexpr std::uint64_t kMaxConfigBytes = 1u << 20;
// 16 MiB, against 1 MiB for a config; both are passed to ReadText as the size limit.
constexpr std::uint64_t kMaxScriptBytes = 16u << 20;

// Defaults in code, then the --config file, then the flags.
void ApplySettings(const AppOptions& options, kiln::PlatformSettings& settings) {
    if (!options.configFile.empty()) {
        std::string text;
        if (kiln::FileStatus status = kiln::Files::ReadText(options.configFile, text, kMaxConfigBytes);
            !status) {
            throw std::runtime_error("cannot read --config " + options.configFile + ": " + status.message);
        }
        std::string error;
        if (!kiln::ReadPlatformSettings(text, settings, &error)) {
            throw std::runtime_error("--config " + options.configFile + ": " + error);
        }
    }
    // An empty text means the flag wasn't given, so the value from the config file or the default
    // stays.
    if (!options.dataDir.empty()) {
        settings.dataDir = options.dataDir;
    }
    if (!options.contentDir.empty()) {
        settings.contentDir = options.contentDir;
    }
    // The flag can switch this on but not off: without it, a true from the config file stands.
    if (options.ntpLocal) {
        settings.ntpLocal = true;
    }
    // The options carry a size of 540 by 1200 even when --window is absent, so without this check
    // the defaults would overwrite the size from the config file.
    if (options.windowGiven) {
        settings.windowWidth = options.windowWidth;
        settings.windowHeight = options.windowHeight;
    }
}

}  // namespace

GameRun::GameRun(const AppOptions& options, Mode mode, std::filesystem::path executable)
    : options_(options),
      mode_(mode),
      executable_(std::move(executable)),
      engine_(std::make_unique<kiln::Engine>()) {
    kiln::Engine& engine = *engine_;
    engine.runModes().isDebugBuild = options.debugBuild;
#ifdef WISPDECK_DEBUG_BUILD
    // In a build with this macro the mode is on whether or not --debug-build is given.
    engine.runModes().isDebugBuild = true;
#endif
    // The window without --seed draws its seed from the clock, as a phone would; record mode writes it.
    seed_ = options.seed;
    if (mode == Mode::Window && !options.seedGiven) {
        // The tick count is wider than 32 bits; the cast keeps its low 32 bits, which are the
        // fast-changing ones.
        seed_ = static_cast<std::int32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    engine.random().InitState(seed_);
    kiln::UtcTime start = kiln::SimulatedClock::DefaultStart();
    if (!options.startTime.empty()) {
        auto parsed = ParseStartTime(options.startTime);
        if (!parsed) {
            throw std::runtime_error("--start-time \"" + options.startTime +
                                     "\" is not YYYY-MM-DDTHH:MM:SSZ");
        }
        start = *parsed;
    }
    // Fixed frame times go with a simulated clock, so a repeated run sees the same times. The
    // start time and UTC offset are used by that clock alone, but a malformed --start-time has
    // already stopped the run in either mode.
    if (mode == Mode::Headless || options.frameTimeGiven) {
        engine.SetClock(
            std::make_unique<kiln::SimulatedClock>(start, std::chrono::minutes(options.utcOffsetMinutes)));
    } else {
        engine.SetClock(std::make_unique<kiln::SystemClock>());
    }
    // Must come before the screen size is set and the services are installed, as both work from
    // the engine with its final settings.
    ApplySettings(options, engine.settings());
    engine.screen().SetSize(engine.settings().windowWidth, engine.settings().windowHeight);
    GameServiceOptions services;
    services.window = mode_ == Mode::Window;
    services.executable = executable_;
    services.roomFile = options_.roomFile;
    // Not owned here. It is null when the run has no simulated microphone, which AppScriptHost
    // accepts.
    microphone_ = InstallGameServices(engine, services).microphone;
    RegisterGame(engine);
}

// Defined here, where kiln::Engine is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GameRun::~GameRun() = default;

void GameRun::HeadlessFrame(float frameTime) {
    kiln::Engine& engine = *engine_;
    engine.Frame(frameTime);
    // The observer runs before the early returns below, so it sees frames that take no screenshot
    // too.
    if (frameObserver_) {
        frameObserver_();
    }
    if (options_.screenshotEvery <= 0) {
        return;
    }
    const double now = engine.time().realtimeSinceStartup();
    // The small tolerance keeps rounding in the summed time from pushing a due shot to the next
    // frame. As nextScreenshot_ starts at 0, the first frame is already due.
    if (now + 1e-9 < nextScreenshot_) {
        return;
    }
    // The next due time counts from this shot, not from a fixed grid. With an interval of 0.5 and
    // time rising by 0.2 a frame, a shot at 1.0 makes 1.5 due, and the next is taken at 1.6.
    nextScreenshot_ = now + options_.screenshotEvery;
    // Names run frame_00000.png, frame_00001.png and so on. The counter goes up even if the write
    // fails, which leaves a gap in the numbers; the run itself goes on with a warning.
    const std::filesystem::path file =
        std::filesystem::path(options_.outDir) / fmt::format("frame_{:05}.png", screenshotCount_++);
    std::string why;
    if (!AppScriptHost::WriteScreenshot(engine, file, why)) {
        engine.log().Warning("wispdeck: no screenshot {}: {}", file.string(), why);
    }
}

// Must be called before BuildStartScene, because a seed at the head of the script has to be in
// place when the scene is built. A file that can't be read comes back as a script with its error
// set, which RunScript hands to the runner.
ParsedScript GameRun::LoadScript() {
    std::string text;
    if (kiln::FileStatus read = kiln::Files::ReadText(options_.scriptFile, text, kMaxScriptBytes); !read) {
        ParsedScript failed;
        failed.error = "cannot read --script " + options_.scriptFile + ": " + read.message;
        return failed;
    }
    ParsedScript script = ParseInputScript(text);
    // A leading seed takes effect before the start scene is built, as the recorded run's did.
    if (script.error.empty() && !script.actions.empty() &&
        script.actions.front().kind == ScriptAction::Kind::Seed) {
        // Replaces the seed set in the constructor, and seed_ is updated too, so a recording of
        // this run starts with the seed really used. The action is then removed so that the runner
        // doesn't seed again after the scene is built.
        seed_ = RunLimits::SeedBits(static_cast<std::int64_t>(script.actions.front().numbers[0]));
        engine_->random().InitState(seed_);
        script.actions.erase(script.actions.begin());
    }
    return script;
}

int GameRun::RunScript(const ParsedScript& script, AppScriptHost& host) {
    kiln::Engine& engine = *engine_;
    // Scripts are given the frame time from the options in both modes, not the measured one of the
    // live window loop.
    ScriptRunner runner(host, engine.log(), options_.frameTime);
    if (!runner.Run(script)) {
        engine.log().Error("wispdeck: script {} failed at {}", options_.scriptFile, runner.failure());
        return 1;
    }
    return 0;
}

std::filesystem::path GameRun::OutFolder() const {
    return std::filesystem::path(options_.outDir.empty() ? "." : options_.outDir);
}

int GameRun::Finish(int code) {
    engine_->Shutdown();
    return code;
}

int GameRun::RunHeadless() {
    kiln::Engine& engine = *engine_;
    ParsedScript script;
    if (!options_.scriptFile.empty()) {
        script = LoadScript();
    }
    engine.BuildStartScene(options_.startScene.empty() ? StartSceneName() : options_.startScene);
    AppScriptHost host(
        engine, [this](float frameTime) { HeadlessFrame(frameTime); }, OutFolder(), microphone_);
    if (!options_.scriptFile.empty()) {
        const int code = RunScript(script, host);
        // A script alone ends the run. With --frames or --seconds, a script that succeeded is
        // followed by that many more frames; a failed one ends the run at once.
        if (code != 0 || (options_.frames < 0 && options_.seconds < 0)) {
            return Finish(code);
        }
    }
    long frames = options_.frames;
    if (frames < 0 && options_.seconds >= 0) {
        // Rounded, not cut: 1/60 as a float is slightly too large, so 2 seconds divided by it
        // gives just under 120, which cutting would make 119. An explicit --frames takes
        // precedence over --seconds.
        frames = std::lround(options_.seconds / options_.frameTime);
    }
    if (frames < 0) {
        // With no script, --frames or --seconds, the run is 600 frames, or 10 seconds at the
        // default frame time.
        frames = options_.scriptFile.empty() ? 600 : 0;
    }
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        host.RunFrame(options_.frameTime);
    }
    return Finish(0);
}

int GameRun::RunWindow() {
    kiln::SdlWindow window("Wispdeck", engine_->settings().windowWidth, engine_->settings().windowHeight);
    return RunWindow(window);
}

int GameRun::RunWindow(kiln::Window& window) {
    kiln::Engine& engine = *engine_;
    ParsedScript script;
    if (!options_.scriptFile.empty()) {
        script = LoadScript();
    }
    ScriptRecorder recorder;
    if (!options_.recordFile.empty()) {
        // The start time flag has whole seconds, so the fraction is dropped: 12:00:00.7 is written
        // as 12:00:00.
        const auto start = std::chrono::floor<std::chrono::seconds>(engine.clock().UtcNow());
        std::string why;
        if (!recorder.Open(options_.recordFile, fmt::format("--start-time {:%Y-%m-%dT%H:%M:%S}Z", start),
                           engine.log(), why)) {
            throw std::runtime_error("cannot record into " + options_.recordFile + ": " + why);
        }
        // Written after LoadScript, which may have changed seed_, and before the scene is built.
        recorder.Seed(seed_);
    }
    engine.BuildStartScene(options_.startScene.empty() ? StartSceneName() : options_.startScene);
    int framesThisSecond = 0;
    auto secondStart = std::chrono::steady_clock::now();
    // The frame callback and WindowInput depend on each other through the host, so the pointer is
    // declared empty and captured by reference. It must be filled before the first RunFrame,
    // because the callback uses it without a test.
    std::unique_ptr<WindowInput> input;
    AppScriptHost host(
        engine,
        [&](float frameTime) {
            engine.Frame(frameTime);
            input->FollowScreen();
            if (const auto* renderer = engine.FindService<kiln::Renderer>()) {
                const kiln::PixelBuffer& image = renderer->screenImage();
                window.Present(image.bytes(), image.width(), image.height());
            }
            ++framesThisSecond;
            const auto now = std::chrono::steady_clock::now();
            if (now - secondStart >= std::chrono::seconds(1)) {
                window.SetTitle(fmt::format("Wispdeck - {} fps", framesThisSecond));
                framesThisSecond = 0;
                secondStart = now;
            }
        },
        OutFolder(), microphone_);
    input = std::make_unique<WindowInput>(window, host, engine);
    // Attached whether or not --record opened a file, so the host's recorder calls happen in every
    // window run.
    host.SetRecorder(&recorder);
    host.SetInput([&input](float frameTime) { input->Pump(frameTime); });

    if (!options_.scriptFile.empty()) {
        const int code = RunScript(script, host);
        // A script's own failure code is kept, and a recording that fails to close turns a success
        // into 1. The window doesn't stay open after a script.
        return Finish(recorder.Close() ? code : 1);
    }
    auto last = std::chrono::steady_clock::now();
    while (!input->closed() && !engine.quitRequested()) {
        const auto begin = std::chrono::steady_clock::now();
        // Measured from the start of one frame to the start of the next, so it includes the sleep
        // below. The first value is close to zero.
        const float measured = std::chrono::duration<float>(begin - last).count();
        last = begin;
        host.RunFrame(options_.frameTimeGiven ? options_.frameTime : measured);
        // About sixty frames a second is all a phone shows; the rest of the time is the machine's.
        const auto spent = std::chrono::steady_clock::now() - begin;
        // A frame that took 5 ms sleeps for 11; one that took 20 ms doesn't sleep, and the next
        // measured time grows to match.
        if (spent < std::chrono::milliseconds(16)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
        }
    }
    // A recording that could not be written is a failed run, though the game itself went on.
    return Finish(recorder.Close() ? 0 : 1);
}

}  // namespace wispdeck
