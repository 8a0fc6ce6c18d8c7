#pragma once

#include <filesystem>

namespace kiln {
class Engine;
class SimulatedMicrophone;
}  // namespace kiln

namespace wispdeck {

struct GameServiceOptions {
    bool window = false;               // SDL2 backends for sound and the device; headless twins otherwise
    std::filesystem::path executable;  // where the program lives, for finding data/ beside it
    std::filesystem::path roomFile;    // the virtual room; empty: the content folder's living room
};

// What the services installed leave for the caller to drive; the engine owns them.
struct GameServices {
    kiln::SimulatedMicrophone* microphone = nullptr;  // null unless the sound backend is headless
};

// Installs every service a run of the game uses on `engine`, whose settings are already final (the
// content folder setting is replaced by the folder found). Throws std::runtime_error with the reason
// when no content folder can be found.
GameServices InstallGameServices(kiln::Engine& engine, const GameServiceOptions& options);

}  // namespace wispdeck
