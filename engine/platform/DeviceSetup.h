#pragma once

#include <string>

namespace kiln {

class Application;
class Clipboard;
class DeviceInfo;
class Engine;
class Gallery;
class HttpClient;
class Links;
class Permissions;
class Reachability;
class SimulatedPower;

enum class DeviceBackend {
    Headless,  // a simulated phone: fixed facts, a steady battery, a memory clipboard, links to the log
    Desktop,   // this machine: its facts and battery, SDL2's clipboard, xdg-open for links
};

struct DeviceServices {
    Permissions& permissions;
    Application& application;
    DeviceInfo& info;
    Clipboard& clipboard;
    Links& links;
    Reachability& reachability;
    Gallery& gallery;
    HttpClient& http;
    // The headless battery, for scripts and tests; null on the desktop.
    SimulatedPower* simulatedPower;
};

// Installs every device service, and the HTTP client on the run's network switch. The gallery keeps its
// albums in the folder "Gallery" of the data folder. When the sensors are installed already, the location
// service is tied to the fine-location permission. A desktop without a display keeps its clipboard in
// memory, with a line in the log.
DeviceServices InstallDeviceServices(Engine& engine, DeviceBackend backend, std::string appVersion);

}  // namespace kiln
