#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wispdeck {

// The command line of wispdeck. Parse errors are reported as text, never thrown past main.
struct AppOptions {
    bool headless = false;
    int frames = -1;      // --frames N
    double seconds = -1;  // --seconds S
    float frameTime = 1.0f / 60.0f;
    bool frameTimeGiven = false;
    std::string dataDir;
    std::string configFile;
    std::string contentDir;
    std::string roomFile;  // --room: another virtual room's JSON (its glTF beside it)
    std::int32_t seed = 0;
    bool seedGiven = false;
    std::string startTime;  // ISO 8601 UTC, e.g. 2026-01-01T12:00:00Z
    int utcOffsetMinutes = 0;
    bool debugBuild = false;
    bool ntpLocal = false;
    int windowWidth = 540;
    int windowHeight = 1200;
    bool windowGiven = false;
    std::string scriptFile;
    std::string recordFile;       // --record: write the window's run as a replayable script
    double screenshotEvery = -1;  // --screenshot-every S
    std::string outDir;           // where screenshots go
    std::string startScene;  // not a flag: tests start their own scenes; empty means the game's start scene
    bool help = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace wispdeck
