#include "app/GameRun.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

#include "app/AppScriptHost.h"
#include "app/LocalNtpServer.h"
#include "app/PhoneMotion.h"
#include "app/ScreenIdService.h"
#include "app/ScriptRecorder.h"
#include "app/ScriptRunner.h"
#include "app/SdlWindow.h"
#include "app/StartTime.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioSetup.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/SystemClock.h"
#include "engine/device/DeviceSetup.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/MouseTouch.h"
#include "engine/input/TouchInput.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileTasks.h"
#include "engine/io/Files.h"
#include "engine/io/PlatformSettingsJson.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiSystem.h"
#include "scenes/SceneRegistry.h"
#include "state/AppVersion.h"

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
    if (!options.contentDir.empty()) {
        settings.contentDir = options.contentDir;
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

GameRun::GameRun(const AppOptions& options, Mode mode, std::filesystem::path executable)
    : options_(options),
      mode_(mode),
      executable_(std::move(executable)),
      engine_(std::make_unique<kiln::Engine>()) {
    kiln::Engine& engine = *engine_;
    engine.runModes().isDebugBuild = options.debugBuild;
#ifdef WISPDECK_DEBUG_BUILD
    engine.runModes().isDebugBuild = true;
#endif
    // The window without --seed draws its seed from the clock, as a phone would; record mode writes it.
    seed_ = options.seed;
    if (mode == Mode::Window && !options.seedGiven) {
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
    if (mode == Mode::Headless || options.frameTimeGiven) {
        engine.SetClock(
            std::make_unique<kiln::SimulatedClock>(start, std::chrono::minutes(options.utcOffsetMinutes)));
    } else {
        engine.SetClock(std::make_unique<kiln::SystemClock>());
    }
    ApplySettings(options, engine.settings());
    engine.screen().SetSize(engine.settings().windowWidth, engine.settings().windowHeight);
    InstallServices();
    RegisterGame(engine);
}

GameRun::~GameRun() = default;

void GameRun::InstallServices() {
    kiln::Engine& engine = *engine_;
    const bool desktop = mode_ == Mode::Window;
    // Install order is frame order within each stage: touches, then the sensors that sample the phone,
    // then the device services; physics steps in the fixed stage; the renderer draws before anything
    // that draws over its screen.
    engine.Install(std::make_unique<kiln::FileTasks>());
    engine.Install(std::make_unique<kiln::TouchInput>());
    engine.Install(
        std::make_unique<kiln::DeviceSensors>(engine, kiln::SensorSettings::From(engine.settings())));
    kiln::InstallDeviceServices(engine,
                                desktop ? kiln::DeviceBackend::Desktop : kiln::DeviceBackend::Headless,
                                std::string(AppVersion::kText));
    microphone_ = kiln::InstallAudio(engine, desktop ? kiln::AudioBackend::Sdl : kiln::AudioBackend::Headless)
                      .simulatedMicrophone;
    engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
    engine.Install(std::make_unique<kiln::Renderer>(engine));
    const kiln::ContentFolder::Result content =
        kiln::ContentFolder::Resolve(engine.settings().contentDir, executable_);
    if (!content.ok()) {
        throw std::runtime_error(content.error);
    }
    engine.settings().contentDir = content.path.string();
    auto& resources = engine.Install(std::make_unique<kiln::Resources>(engine, content.path));
    resources.RegisterLoader(".wav", [](kiln::Engine& owner, const std::filesystem::path& file,
                                        const std::string& path, std::string& error) {
        kiln::Resources::Loaded loaded;
        if (kiln::Ref<kiln::AudioClip> clip = kiln::WavFile::LoadClip(owner, file)) {
            loaded.emplace_back(path, kiln::Ref<kiln::Asset>(clip));
        } else {
            error = "not a readable WAV file";
        }
        return loaded;
    });
    engine.Install(std::make_unique<kiln::ui::UiSystem>(engine));
    kiln::ArSessionSettings ar;
    ar.roomFile = options_.roomFile.empty() ? content.path / "rooms" / "living_room.json"
                                            : std::filesystem::path(options_.roomFile);
    engine.Install(std::make_unique<kiln::ArSession>(engine, ar));
    engine.Install(std::make_unique<ScreenIdService>());
    if (engine.settings().ntpLocal) {
        engine.Install(std::make_unique<LocalNtpServer>(engine));
    }
}

void GameRun::HeadlessFrame(float frameTime) {
    kiln::Engine& engine = *engine_;
    engine.Frame(frameTime);
    if (options_.screenshotEvery <= 0) {
        return;
    }
    const double now = engine.time().realtimeSinceStartup();
    if (now + 1e-9 < nextScreenshot_) {
        return;
    }
    nextScreenshot_ = now + options_.screenshotEvery;
    const std::filesystem::path file =
        std::filesystem::path(options_.outDir) / fmt::format("frame_{:05}.png", screenshotCount_++);
    std::string why;
    if (!AppScriptHost::WriteScreenshot(engine, file, why)) {
        engine.log().Warning("wispdeck: no screenshot {}: {}", file.string(), why);
    }
}

ParsedScript GameRun::LoadScript() {
    std::string text;
    if (kiln::FileStatus read = kiln::Files::ReadText(options_.scriptFile, text); !read) {
        ParsedScript failed;
        failed.error = "cannot read --script " + options_.scriptFile + ": " + read.message;
        return failed;
    }
    ParsedScript script = ParseInputScript(text);
    // A leading seed takes effect before the start scene is built, as the recorded run's did.
    if (script.error.empty() && !script.actions.empty() &&
        script.actions.front().kind == ScriptAction::Kind::Seed) {
        seed_ = static_cast<std::int32_t>(script.actions.front().numbers[0]);
        engine_->random().InitState(seed_);
        script.actions.erase(script.actions.begin());
    }
    return script;
}

int GameRun::RunScript(const ParsedScript& script, const std::function<void(float)>& frame,
                       ScriptRecorder* recorder) {
    kiln::Engine& engine = *engine_;
    AppScriptHost host(engine, frame, std::filesystem::path(options_.outDir.empty() ? "." : options_.outDir),
                       microphone_);
    host.SetRecorder(recorder);
    ScriptRunner runner(host, engine.log(), options_.frameTime);
    if (!runner.Run(script)) {
        engine.log().Error("wispdeck: script {} failed at {}", options_.scriptFile, runner.failure());
        return 1;
    }
    return 0;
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
    const auto frame = [this](float frameTime) { HeadlessFrame(frameTime); };
    if (!options_.scriptFile.empty()) {
        const int code = RunScript(script, frame, nullptr);
        if (code != 0 || (options_.frames < 0 && options_.seconds < 0)) {
            return Finish(code);
        }
    }
    long frames = options_.frames;
    if (frames < 0 && options_.seconds >= 0) {
        frames = std::lround(options_.seconds / options_.frameTime);
    }
    if (frames < 0) {
        frames = options_.scriptFile.empty() ? 600 : 0;
    }
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        frame(options_.frameTime);
    }
    return Finish(0);
}

namespace {

// Held keys move the phone at a walker's pace; the arrows turn and tilt it.
constexpr float kWalkSpeed = 1.2f;   // m/s
constexpr float kLiftSpeed = 0.8f;   // m/s
constexpr float kTurnSpeed = 70.0f;  // degrees a second
constexpr float kTiltSpeed = 50.0f;
constexpr float kRollSpeed = 45.0f;
constexpr float kLookPerPixel = 0.2f;  // degrees a pixel of right-button drag

void MoveWithKeys(kiln::SimulatedPhone& phone, const std::set<std::string>& held, float seconds) {
    auto axis = [&held](const char* positive, const char* negative) {
        return (held.contains(positive) ? 1.0f : 0.0f) - (held.contains(negative) ? 1.0f : 0.0f);
    };
    const float forward = axis("W", "S");
    const float right = axis("D", "A");
    const float up = axis("E", "Q");
    if (forward != 0 || right != 0 || up != 0) {
        PhoneMotion::Walk(phone, forward * kWalkSpeed * seconds, right * kWalkSpeed * seconds,
                          up * kLiftSpeed * seconds);
    }
    const float yaw = axis("Right", "Left") * kTurnSpeed * seconds;
    const float pitch = axis("Down", "Up") * kTiltSpeed * seconds;
    if (yaw != 0 || pitch != 0) {
        PhoneMotion::Turn(phone, yaw, pitch);
    }
    if (const float roll = axis("Z", "C") * kRollSpeed * seconds; roll != 0) {
        PhoneMotion::Roll(phone, roll);
    }
}

}  // namespace

int GameRun::RunWindow() {
    kiln::Engine& engine = *engine_;
    SdlWindow window("Wispdeck", engine.settings().windowWidth, engine.settings().windowHeight);
    ParsedScript script;
    if (!options_.scriptFile.empty()) {
        script = LoadScript();
    }
    ScriptRecorder recorder;
    if (!options_.recordFile.empty()) {
        const auto start = std::chrono::floor<std::chrono::seconds>(engine.clock().UtcNow());
        std::string why;
        if (!recorder.Open(options_.recordFile, fmt::format("--start-time {:%Y-%m-%dT%H:%M:%S}Z", start),
                           why)) {
            throw std::runtime_error("cannot record into " + options_.recordFile + ": " + why);
        }
        recorder.Seed(seed_);
    }
    engine.BuildStartScene(options_.startScene.empty() ? StartSceneName() : options_.startScene);
    kiln::TouchInput& touches = engine.GetService<kiln::TouchInput>();
    kiln::SimulatedPhone& phone = engine.GetService<kiln::DeviceSensors>().phone();
    kiln::MouseTouch mouse(touches, window.width(), window.height(), engine.screen().width(),
                           engine.screen().height());
    std::set<std::string> held;
    bool closed = false;
    int screenshots = 0;
    int framesThisSecond = 0;
    auto secondStart = std::chrono::steady_clock::now();

    const auto frame = [&](float frameTime) {
        for (const WindowEvent& event : window.Poll()) {
            switch (event.kind) {
                case WindowEvent::Kind::Close:
                    closed = true;
                    break;
                case WindowEvent::Kind::FocusGained:
                    recorder.Focus(true);
                    engine.SetApplicationFocus(true);
                    break;
                case WindowEvent::Kind::FocusLost:
                    held.clear();
                    if (mouse.held()) {
                        recorder.Touch("up", mouse.ToScreen(event.x, event.y), engine.screen().height());
                    }
                    mouse.FocusLost();
                    recorder.Focus(false);
                    engine.SetApplicationFocus(false);
                    break;
                case WindowEvent::Kind::Minimised:
                    engine.SetApplicationPause(true);
                    break;
                case WindowEvent::Kind::Restored:
                    engine.SetApplicationPause(false);
                    break;
                case WindowEvent::Kind::Resized:
                    mouse.SetWindowSize(event.width, event.height, engine.screen().width(),
                                        engine.screen().height());
                    break;
                case WindowEvent::Kind::PointerDown:
                    recorder.Touch("down", mouse.ToScreen(event.x, event.y), engine.screen().height());
                    mouse.ButtonDown(event.x, event.y);
                    break;
                case WindowEvent::Kind::PointerMove:
                    recorder.Touch("move", mouse.ToScreen(event.x, event.y), engine.screen().height());
                    mouse.Motion(event.x, event.y);
                    break;
                case WindowEvent::Kind::PointerUp:
                    recorder.Touch("up", mouse.ToScreen(event.x, event.y), engine.screen().height());
                    mouse.ButtonUp(event.x, event.y);
                    break;
                case WindowEvent::Kind::LookDrag:
                    PhoneMotion::Turn(phone, event.x * kLookPerPixel, event.y * kLookPerPixel);
                    break;
                case WindowEvent::Kind::KeyDown:
                    held.insert(event.key);
                    if (event.key == "F12") {
                        const kiln::DataFolder data(engine.settings());
                        const std::string path =
                            data.Join(fmt::format("screenshot_{:03}.png", ++screenshots));
                        std::string why;
                        if (AppScriptHost::WriteScreenshot(engine, path, why)) {
                            engine.log().Info("wispdeck: saved {}", path);
                        } else {
                            engine.log().Warning("wispdeck: no screenshot: {}", why);
                        }
                    }
                    break;
                case WindowEvent::Kind::KeyUp:
                    held.erase(event.key);
                    break;
            }
        }
        MoveWithKeys(phone, held, frameTime);
        recorder.Frame(frameTime, phone.position(), phone.heldRotation());
        engine.Frame(frameTime);
        // The window turns with the game's screen orientation.
        const bool landscapeScreen = engine.screen().width() > engine.screen().height();
        const bool landscapeWindow = window.width() > window.height();
        if (landscapeScreen != landscapeWindow) {
            window.Resize(window.height(), window.width());
            mouse.SetWindowSize(window.width(), window.height(), engine.screen().width(),
                                engine.screen().height());
        }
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
    };

    if (!options_.scriptFile.empty()) {
        const int code = RunScript(script, frame, &recorder);
        recorder.Close();
        return Finish(code);
    }
    auto last = std::chrono::steady_clock::now();
    while (!closed && !engine.quitRequested()) {
        const auto begin = std::chrono::steady_clock::now();
        const float measured = std::chrono::duration<float>(begin - last).count();
        last = begin;
        frame(options_.frameTimeGiven ? options_.frameTime : measured);
        // About sixty frames a second is all a phone shows; the rest of the time is the machine's.
        const auto spent = std::chrono::steady_clock::now() - begin;
        if (spent < std::chrono::milliseconds(16)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
        }
    }
    recorder.Close();
    return Finish(0);
}

}  // namespace wispdeck
