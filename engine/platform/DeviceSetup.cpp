/*
 * Picks host or simulated backends from one DeviceBackend value and installs the device services
 * on the engine, handing over ownership. Order matters where one service feeds another:
 * Permissions must exist before the location check that asks it, and Reachability before the
 * HttpClient built from its network(). The result refers to the installed services and owns none
 * of them.
 */
#include "engine/platform/DeviceSetup.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Gallery.h"
#include "engine/device/Links.h"
#include "engine/device/LoggedLinkOpener.h"
#include "engine/device/MemoryClipboard.h"
#include "engine/device/Permissions.h"
#include "engine/device/Reachability.h"
#include "engine/device/SimulatedPower.h"
#include "engine/device/SpawnLinkOpener.h"
#include "engine/input/DeviceSensors.h"
#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/platform/SdlPower.h"

namespace kiln {
namespace {

std::unique_ptr<ClipboardBackend> ChooseClipboard(Engine& engine, DeviceBackend backend) {
    if (backend == DeviceBackend::Desktop) {
        // Create can give null even on the desktop; the clipboard then falls back to memory, as it
        // does for the simulated backend.
        if (auto system = SdlClipboard::Create(engine.log())) {
            return system;
        }
        engine.log().Info("Clipboard: no display, the clipboard stays in memory");
    }
    return std::make_unique<MemoryClipboard>();
}

}  // namespace

DeviceServices InstallDeviceServices(Engine& engine, DeviceBackend backend, std::string appVersion) {
    const bool desktop = backend == DeviceBackend::Desktop;
    Permissions& permissions = engine.Install(std::make_unique<Permissions>(engine));
    Application& application = engine.Install(std::make_unique<Application>(engine, std::move(appVersion)));

    SimulatedPower* simulatedPower = nullptr;
    std::unique_ptr<PowerSource> power;
    if (desktop) {
        power = std::make_unique<SdlPower>();
    } else {
        auto simulated = std::make_unique<SimulatedPower>();
        // Taken before the move empties `simulated`. On the desktop the pointer stays null, which
        // tells the caller that there is no simulated power to control.
        simulatedPower = simulated.get();
        power = std::move(simulated);
    }
    DeviceInfo& info = engine.Install(std::make_unique<DeviceInfo>(
        engine, desktop ? DeviceFacts::Host() : DeviceFacts::Simulated(), std::move(power)));

    Clipboard& clipboard =
        engine.Install(std::make_unique<Clipboard>(engine, ChooseClipboard(engine, backend)));
    std::unique_ptr<LinkOpener> opener;
    if (desktop) {
        opener = std::make_unique<SpawnLinkOpener>();
    } else {
        opener = std::make_unique<LoggedLinkOpener>(engine.log());
    }
    Links& links = engine.Install(std::make_unique<Links>(engine, std::move(opener)));
    Reachability& reachability = engine.Install(std::make_unique<Reachability>(engine));
    // Only the path: the folders are made when the first picture is saved.
    const std::filesystem::path albums =
        std::filesystem::path(DataFolder::ResolveRoot(engine.settings().dataDir, std::getenv("XDG_DATA_HOME"),
                                                      std::getenv("HOME"))) /
        "Gallery";
    Gallery& gallery = engine.Install(std::make_unique<Gallery>(engine, albums));
    HttpClient& http = engine.Install(std::make_unique<HttpClient>(engine, reachability.network()));

    // The sensors are optional here: when the engine has none yet, no access check is set, so they
    // have to be installed before this call to get one.
    if (DeviceSensors* sensors = engine.FindService<DeviceSensors>()) {
        // The capture refers to the installed Permissions object, not to the local name, so it
        // remains valid after this function returns for as long as that service lives. The
        // permission is looked up whenever the check runs, so a later change counts.
        sensors->location().SetAccessCheck(
            [&permissions] { return permissions.HasUserAuthorizedPermission(Permissions::kFineLocation); });
    }
    return {permissions, application, info, clipboard, links, reachability, gallery, http, simulatedPower};
}

}  // namespace kiln
