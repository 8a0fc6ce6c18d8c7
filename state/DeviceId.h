#pragma once

#include <string>

namespace kiln {
class Log;
}

namespace wispdeck {

// The device's identifier for the save: a random id made once for this install of the game and kept in
// the data folder. It names the app on this device, never the machine.
class DeviceId {
public:
    // The id in the file at `path`; a missing or damaged file gets a new id, stored for next time. When
    // it cannot be stored the id still serves this run, with a warning.
    static std::string LoadOrCreate(const std::string& path, kiln::Log& log);
};

}  // namespace wispdeck
