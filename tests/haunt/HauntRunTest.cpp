#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/Waypoint.h"
#include "state/TimeManager.h"
#include "tests/support/Fnv.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

using kiln::testing::Fnv;

// Ten minutes of play on a March evening: past the first prompts, the floor scanned and the desk placed, then
// laps of the living room with the phone held ahead. The ghost walks the graph that this walk grows.
//
// The hash of the ghost's position at every second changes only on purpose: when a change of the ghost,
// the graph, the areas or anything drawing from the shared generator before them moves it, check that
// the change meant to, copy the value the failure prints into kHaunt and give the reason in the commit.
constexpr std::uint64_t kHaunt = 0x8d345fc0e33db4bdull;

// Each frame is 1/30 s, so the walking, which steps by the fixed step once per frame, is the same on
// every machine and the run stays cheap at 270 x 600.
std::string HauntScript() {
    std::string script =
        "wait 0.5\npress AgreeToPolicies\nwait 0.3\npress TutorialNo\nwait 0.3\npress ClaimReward\nwait 0.3\n"
        "press close\nwait 0.3\nexpect-screen none\n"
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\ntap 135 250\nwait 0.2\nexpect-screen default\n"
        // Looking ahead again, slightly down, as a person walking a room does.
        "turn 0 -45 1\n";

    // One lap, a little over a minute, turning to face the way: round the room's open middle, above the
    // coffee table and past the lamp, into the hallway through its door and back.
    const char* lap =
        "turn -90 0 1\nwalk -1.4 0 0 5\nturn -90 0 1\nwalk 0 0 -1.2 4\nturn -90 0 1\nwalk 3.6 0 0 12\n"
        "turn -90 0 1\nwalk 0 0 2.6 9\nturn -90 0 1\nwalk -3.2 0 0 11\nturn -90 0 1\nwalk 0 0 -1 4\n"
        "turn 90 0 1\nwalk -3 0 0 10\nturn 180 0 1\nwalk 4 0 0 13\nwalk 0 0 -0.4 2\nturn -90 0 1\n";
    for (int i = 0; i < 7; ++i) {
        script += lap;
    }
    return script + "expect-screen default\n";
}

struct Haunt {
    int code = -1;
    std::vector<std::string> faults;
    std::uint64_t hash = 0;
    std::size_t nodes = 0;
    int secondsWithGhost = 0;
    float ghostTravel = 0;
    std::size_t areasSeen = 0;
    std::size_t areasEnded = 0;
    int secondsShown = 0;
    std::size_t handprints = 0;
    std::size_t clouds = 0;
};

Haunt PlayHaunt() {
    kiln::testing::TempFolder folder;
    const std::string scriptFile = (folder / "haunt.script").string();
    EXPECT_TRUE(kiln::Files::WriteText(scriptFile, HauntScript()));
    ParsedOptions parsed = ParseOptions({"--headless", "--ntp-local", "--script", scriptFile, "--data-dir",
                                         (folder / "data").string(), "--window", "270x600", "--frame-time",
                                         "1/30", "--seed", "7", "--start-time", "2026-03-14T20:00:00Z"});
    EXPECT_EQ(parsed.error, "");
    Haunt haunt;
    {
        GameRun game(parsed.options);
        kiln::Engine& engine = game.engine();
        engine.log().SetConsole(false);
        const kiln::Connection heard = engine.log().Subscribe([&haunt](const kiln::LogMessage& message) {
            if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
                haunt.faults.push_back(message.text);
            }
        });
        Fnv positions;
        int frame = 0;
        bool hadGhost = false;
        glm::vec3 last{0};
        std::vector<kiln::Ref<GhostInteraction>> seen;
        std::vector<kiln::Ref<GhostEffectArea>> clouds;
        game.SetFrameObserver([&] {
            if (++frame % 30 != 0) {
                return;
            }
            kiln::GameObject* hubObject = engine.Find("Controller");
            Controller* hub = hubObject == nullptr ? nullptr : hubObject->GetComponent<Controller>();
            if (hub == nullptr) {
                return;
            }
            haunt.nodes = hub->waypoints.size();
            std::size_t marked = 0;
            for (const kiln::Ref<Waypoint>& node : hub->waypoints) {
                marked += node && node->placedHandprint ? 1 : 0;
            }
            haunt.handprints = std::max(haunt.handprints, marked);
            for (GhostEffectArea* cloud : engine.FindObjectsOfType<GhostEffectArea>()) {
                const kiln::Ref<GhostEffectArea> made(*cloud);
                if (std::find(clouds.begin(), clouds.end(), made) == clouds.end()) {
                    clouds.push_back(made);
                }
            }
            for (const kiln::Ref<GhostInteraction>& area : hub->ghostAreas) {
                if (area && std::find(seen.begin(), seen.end(), area) == seen.end()) {
                    seen.push_back(area);
                }
            }
            GhostEntity* ghost = hub->ghostScript.get();
            if (ghost == nullptr) {
                return;
            }
            const glm::vec3 at = ghost->transform().position();
            for (float value : {at.x, at.y, at.z}) {
                positions.Float(value);
            }
            if (hadGhost) {
                haunt.ghostTravel += glm::distance(at, last);
            }
            hadGhost = true;
            last = at;
            ++haunt.secondsWithGhost;
            haunt.secondsShown += ghost->gone ? 0 : 1;
        });
        haunt.code = game.RunHeadless();
        haunt.hash = positions.value();
        haunt.areasSeen = seen.size();
        // A Ref reads null for good once its area has gone.
        haunt.areasEnded = static_cast<std::size_t>(std::count_if(
            seen.begin(), seen.end(), [](const kiln::Ref<GhostInteraction>& area) { return !area; }));
        haunt.clouds = clouds.size();
    }
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
    return haunt;
}

// Optimised builds only: ten minutes of frames take about a minute there, and far longer than CI's half
// hour leaves for them under the sanitizers of the debug build.
TEST(HauntRun, TenMinutesInTheLivingRoomGrowTheGraphAndTheGhostWalksIt) {
#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the ten-minute haunt runs in the optimised builds (release, clang)";
#endif
    const Haunt haunt = PlayHaunt();
    EXPECT_EQ(haunt.code, 0);
    EXPECT_EQ(haunt.faults, std::vector<std::string>{});
    EXPECT_GE(haunt.nodes, 15u) << "the walk grows the graph";
    EXPECT_GT(haunt.secondsWithGhost, 60) << "a ghost spawns early enough to haunt";
    EXPECT_GT(haunt.ghostTravel, 5.0f) << "the ghost walks";
    EXPECT_GE(haunt.areasSeen, 2u) << "areas come";
    EXPECT_GE(haunt.areasEnded, 1u) << "and go";
    EXPECT_GT(haunt.secondsShown, 0) << "the ghost shows itself";
    EXPECT_GT(haunt.handprints, 0u) << "and marks handprints";
    std::printf(
        "haunt: %zu nodes, ghost for %d s (shown %d s), %.1f m walked, %zu areas (%zu ended), %zu clouds, "
        "%zu nodes marked for a handprint\n",
        haunt.nodes, haunt.secondsWithGhost, haunt.secondsShown, haunt.ghostTravel, haunt.areasSeen,
        haunt.areasEnded, haunt.clouds, haunt.handprints);
    EXPECT_EQ(haunt.hash, kHaunt) << fmt::format(
        "the haunt hashes to 0x{:016x}; if the change meant that, set kHaunt to it and say why in the commit",
        haunt.hash);
}

}  // namespace
}  // namespace wispdeck
