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

    // Where the game's links lead. Hosts are base URLs with a scheme and no trailing path; the game adds
    // the fixed paths. The defaults lie on reserved .example domains, so an unconfigured build opens
    // nothing real.
    std::string policiesHost = "https://wispdeck.example";
    std::string profileDiscord = "https://discord.example/wispdeck";
    std::string profileX = "https://x.example/wispdeck";
    std::string profileFacebook = "https://facebook.example/wispdeck";
    std::string profileInstagram = "https://instagram.example/wispdeck";
    std::string profileTiktok = "https://tiktok.example/@wispdeck";
    std::string profileYoutube = "https://youtube.example/@wispdeck";
    std::string supportAddress = "support@wispdeck.example";
    std::string storeHost = "https://store.example";
    std::string storeAppId = "example.wispdeck";
    std::string discordInvite = "https://discord.example/invite/wispdeck";
};

}  // namespace kiln
