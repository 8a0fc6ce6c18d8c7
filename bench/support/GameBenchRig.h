#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/GameRun.h"
#include "engine/core/Connection.h"

namespace kiln {
class Engine;
}

// What the game benchmarks share: the game as a headless run starts it, on a scratch data folder, and the
// stagings that put the desk, the haunt and the equipment in front of the player.
namespace wispdeck::bench {

inline constexpr float kFrameTime = 1.0f / 60.0f;
// A person looking round the room: new surface keeps coming into view, so meshing has work each update.
inline constexpr float kPanDegreesPerFrame = 0.5f;
// Past start-up: the first save written and read back, the clock synchronised, the session tracking.
inline constexpr int kMaxWarmUpFrames = 600;
inline constexpr int kSettledFrames = 60;

// A fresh folder under the system's temporary directory, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game as `wispdeck --headless --ntp-local` starts it, on the scratch folder. The game's statics are
// reset at the end so that the next run starts as a new process would.
class GameFrameRig {
public:
    explicit GameFrameRig(int threads);
    ~GameFrameRig();
    GameFrameRig(const GameFrameRig&) = delete;
    GameFrameRig& operator=(const GameFrameRig&) = delete;

    kiln::Engine& engine() { return run_->engine(); }
    const std::vector<std::string>& faults() const { return faults_; }

    // Runs frames until start-up is over, then past the first-run prompts to the plain view a returning
    // player sees; false with the reason when start-up does not finish.
    bool WarmUp(std::string& why);
    // What the headless run does each frame (its periodic screenshot aside), the phone turning a little.
    void Frame(float panDegrees = kPanDegreesPerFrame);

private:
    ScratchFolder folder_;
    std::unique_ptr<GameRun> run_;
    std::vector<std::string> faults_;
    kiln::Connection heard_;
};

// The desk placed on the floor a metre and a half ahead of the phone, turned to face it, with every item
// bought and standing on it; the player looks at it, so its monitor shows.
bool PlaceFullDesk(kiln::Engine& engine, std::string& why);
// A ghost area there, listed by the hub as its own spawning lists one.
bool AddArea(kiln::Engine& engine, glm::vec3 at);
// The haunt in front of the player: a small graph on the floor between the phone and the desk, the ghost
// on it shown, an area over it and a cloud releasing orbs and trails.
bool StartHaunt(kiln::Engine& engine, int nodes, std::string& why);
// Areas over the desk, so that every item on it stands in one and reads.
bool CoverDesk(kiln::Engine& engine, std::string& why);
// Mounts the desk's live cameras, up to `count`, on stands half a metre ahead of the phone, as the player
// does with the tripod button.
bool MountCameras(GameFrameRig& rig, int count, std::string& why);
// Keeps the ghost in sight for the whole run, as the appear event and the player's distance allow.
void ShowGhost(kiln::Engine& engine);

}  // namespace wispdeck::bench
