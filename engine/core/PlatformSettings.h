#pragma once

#include <map>
#include <string>

namespace kiln {

// Settings of the machine the game runs on, no part of the player's settings. Defaults live here; a
// --config JSON file and the command line override them. Later modules add their own fields here.
struct PlatformSettings {
    std::string dataDir;     // empty: $XDG_DATA_HOME/wispdeck, else ~/.local/share/wispdeck
    std::string contentDir;  // empty: the data/ folder the build was made from
    std::string ntpHost = "pool.ntp.org";
    int ntpPort = 123;
    bool ntpLocal = false;
    std::map<std::string, std::string> webHosts;
    double latitude = 52.3676;
    double longitude = 4.9041;
    std::map<std::string, bool> permissions;  // answers by permission name; absent means granted
    bool internetReachable = true;
    int windowWidth = 540;
    int windowHeight = 1200;
    bool gyroscopeSupported = true;
    bool accelerometerSupported = true;
    bool compassSupported = true;
    bool locationSupported = true;
    bool locationEnabledByUser = true;
    std::string galleryPermission = "granted";  // "granted", "denied" or "should-ask"
};

}  // namespace kiln
