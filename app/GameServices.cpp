/*
 * Puts the services of one run on the engine in a fixed order: input and device first, then sound,
 * physics, rendering and content, with the game's own services last. The options choose windowed
 * or headless backends and the room, while the rest comes from the engine's settings, which are
 * also written on the way. The engine takes each service over, and the caller gets back only a
 * pointer to the simulated microphone.
 */
#include "app/GameServices.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "app/LocalNtpServer.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Engine.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/TouchInput.h"
#include "engine/io/FileTasks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AudioSetup.h"
#include "engine/platform/DeviceSetup.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiSystem.h"
#include "scenes/PhoneArt.h"
#include "scenes/ScreenIdService.h"
#include "state/AppVersion.h"

namespace wispdeck {

GameServices InstallGameServices(kiln::Engine& engine, const GameServiceOptions& options) {
    GameServices installed;
    // Each service's order places its hooks in the frame; what is installed first here is only what a
    // later service reads when it is made (the AR session takes the sensors' phone).
    engine.Install(std::make_unique<kiln::FileTasks>());
    engine.Install(std::make_unique<kiln::TouchInput>());
    engine.Install(
        std::make_unique<kiln::DeviceSensors>(engine, kiln::SensorSettings::From(engine.settings())));
    kiln::InstallDeviceServices(engine,
                                options.window ? kiln::DeviceBackend::Desktop : kiln::DeviceBackend::Headless,
                                std::string(AppVersion::kText));
    installed.microphone =
        kiln::InstallAudio(engine, options.window ? kiln::AudioBackend::Sdl : kiln::AudioBackend::Headless)
            .simulatedMicrophone;
    engine.Install(std::make_unique<kiln::PhysicsWorld>(engine));
    engine.Install(std::make_unique<kiln::Renderer>(engine));
    const kiln::ContentFolder::Result content =
        kiln::ContentFolder::Resolve(engine.settings().contentDir, options.executable);
    // The services installed above already belong to the engine when this throws.
    if (!content.ok()) {
        throw std::runtime_error(content.error);
    }
    // Stored back so that later reads of the setting get the resolved folder, the same one that
    // Resources is given next.
    engine.settings().contentDir = content.path.string();
    kiln::RegisterWavLoader(engine.Install(std::make_unique<kiln::Resources>(engine, content.path)));
    engine.Install(std::make_unique<kiln::ui::UiSystem>(engine));
    kiln::ArSessionSettings ar;
    ar.roomFile = options.roomFile.empty() ? content.path / "rooms" / "living_room.json" : options.roomFile;
    engine.Install(std::make_unique<kiln::ArSession>(engine, ar));
    engine.Install(std::make_unique<ScreenIdService>());
    engine.Install(std::make_unique<PhoneArt>(engine));
    // The server's constructor rewrites the NTP host and port settings once it is listening, so
    // code that copied them before this point would keep the old values.
    if (engine.settings().ntpLocal) {
        engine.Install(std::make_unique<LocalNtpServer>(engine));
    }
    return installed;
}

}  // namespace wispdeck
