#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/ToolDesk.h"
#include "state/GameData.h"
#include "state/SaveCodec.h"
#include "tests/app/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

using testing::ExpectShots;
using testing::PlayScript;
using testing::ScriptedGame;

// A new player buys the EMF reader, places the desk, takes the reader from it by tapping it where it is
// shown, and walks the living room with it. After a long rest (the phone held, no frames: the game clock
// moves on), the ghost's first area has come, and the same walk carries the reader through it. Then a
// downward swipe throws the reader ahead onto the floor.
std::string EmfWalkScript() {
    const char* lap =
        "turn -90 0 1\nwalk -1.4 0 0 5\nturn -90 0 1\nwalk 0 0 -1.2 4\nturn -90 0 1\nwalk 3.6 0 0 12\n"
        "turn -90 0 1\nwalk 0 0 2.6 9\nturn -90 0 1\nwalk -3.2 0 0 11\nturn -90 0 1\nwalk 1 0 -1.4 5\n"
        "turn 180 0 1\n";
    std::string script =
        "wait 0.5\npress AgreeToPolicies\nwait 0.3\npress TutorialNo\nwait 0.3\npress ClaimReward\nwait 0.3\n"
        "press close\nwait 0.3\nexpect-screen none\n"
        "press drawer\nwait 0.6\npress shop\nwait 0.6\n"
        "press-text EQUIPMENT\nwait 0.2\npress-text EMF READER\nwait 0.2\npress-text PURCHASE\nwait 0.2\n"
        "press close\nwait 0.5\n"
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\ntap 135 250\nwait 0.2\nexpect-screen default\n"
        "turn 0 -30 1\nwait 0.5\nscreenshot desk.png\n"
        "tap-object EMF\nwait 0.5\nscreenshot held.png\n"
        "turn 0 -15 1\n";
    script += lap;
    script += "pause 200\n";
    script += lap;
    script +=
        "screenshot walked.png\n"
        // Facing the free floor beside the desk and looking down at it, as a person aims a throw.
        "turn -90 0 1\nturn 0 40 1\nwait 2\n"
        "drag 135 150 135 400 0.2\nwait 0.1\nscreenshot thrown.png\nwait 4\nscreenshot landed.png\n";
    return script;
}

struct EmfWalk {
    int code = -1;
    std::vector<std::string> faults;
    bool pickedUp = false;
    float highestArea = 0;
    float brightest = 0;
    bool beeped = false;
    bool heldAtEnd = true;
    bool onDeskAtEnd = true;
    glm::vec3 released{0};
    glm::vec3 rest{0};
    // How far it moved and turned over the run's last second.
    float lastSecondMove = 1;
    float lastSecondTurn = 180;
};

// A returning player's save: the policies agreed to, the live camera bought.
void WriteReturningSave(const kiln::testing::TempFolder& folder) {
    GameData data;
    data.agreedToPolicies = true;
    data.purchasedShopItems = {"motionsensor", "livecamera"};
    ASSERT_TRUE(kiln::Files::CreateFolder(folder / "data"));
    ASSERT_TRUE(kiln::Files::WriteText(folder / "data" / "save.json", SaveCodec::WriteSave(data)));
}

EmfWalk WalkWithTheEmfReader(const kiln::testing::TempFolder& folder) {
    EmfWalk walk;
    bool held = false;
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    const ScriptedGame played = PlayScript(EmfWalkScript(), folder, {}, [&](kiln::Engine& engine) {
        kiln::GameObject* object = engine.Find("EMF");
        Equipment* emf = object == nullptr ? nullptr : object->GetComponent<Equipment>();
        if (emf == nullptr) {
            return;
        }
        const bool nowHeld = emf->IsHeld();
        walk.pickedUp = walk.pickedUp || nowHeld;
        if (held && !nowHeld) {
            walk.released = emf->transform().position();
        }
        held = nowHeld;
        walk.highestArea = std::max(walk.highestArea, emf->emfAmount);
        walk.brightest = std::max(walk.brightest, emf->emfLightsOn);
        const kiln::AudioSource* beep = emf->myAudio.get();
        walk.beeped = walk.beeped || (beep != nullptr && beep->isPlaying());
        walk.heldAtEnd = nowHeld;
        walk.onDeskAtEnd = emf->onDesk;
        positions.push_back(emf->transform().position());
        rotations.push_back(emf->transform().rotation());
    });
    walk.code = played.code;
    walk.faults = played.faults;
    if (positions.size() > 30) {
        const std::size_t before = positions.size() - 31;
        walk.rest = positions.back();
        walk.lastSecondMove = glm::distance(positions.back(), positions[before]);
        walk.lastSecondTurn = kiln::Angle(rotations.back(), rotations[before]);
    }
    return walk;
}

TEST(EquipmentRun, TheEmfReaderTakenFromTheDeskReadsTheGhostsAreaOnTheWalkAndFliesWhenThrown) {
    kiln::testing::TempFolder folder;
    const EmfWalk walk = WalkWithTheEmfReader(folder);
    EXPECT_EQ(walk.code, 0);
    EXPECT_EQ(walk.faults, std::vector<std::string>{});
    EXPECT_TRUE(walk.pickedUp) << "the tap on the reader takes it into the hand";
    EXPECT_GT(walk.highestArea, 0) << "the walk carries the reader through an area";
    EXPECT_GE(walk.brightest, 4) << "its lights climb to the fourth";
    EXPECT_TRUE(walk.beeped) << "and it beeps";
    EXPECT_FALSE(walk.heldAtEnd) << "the swipe throws it";
    EXPECT_FALSE(walk.onDeskAtEnd);
    EXPECT_GT(glm::distance(walk.rest, walk.released), 0.2f) << "it flies off and falls";
    EXPECT_GT(walk.rest.y, -0.05f) << "onto the floor, not through it";
    EXPECT_LT(walk.lastSecondMove, 0.01f) << "and comes to rest";
    EXPECT_LT(walk.lastSecondTurn, 1.0f);
    ExpectShots(folder, {"desk.png", "held.png", "walked.png", "thrown.png", "landed.png"});
}

// The candles bought, the player steps up to the desk, takes the lighter and passes its flame over the
// three candles, puts the lighter back by tapping the desk, then takes a burning candle and, crouching,
// sets it on the floor.
TEST(EquipmentRun, TheLighterLightsEachCandleOnceAndABurningCandleSetOnTheFloorStandsAndBurns) {
    const std::string script =
        "wait 0.5\npress AgreeToPolicies\nwait 0.3\npress TutorialNo\nwait 0.3\npress ClaimReward\nwait 0.3\n"
        "press close\nwait 0.3\n"
        "press drawer\nwait 0.6\npress shop\nwait 0.6\n"
        "press-text EQUIPMENT\nwait 0.2\npress-text CANDLES\nwait 0.2\npress-text PURCHASE\nwait 0.2\n"
        "press close\nwait 0.5\n"
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\ntap 135 250\nwait 0.2\nexpect-screen default\n"
        "turn 0 -30 1\nwait 0.5\n"
        "walk 0 0 0.3 1\ntap-object Lighter\nwait 0.5\n"
        // Leaning over the desk, the flame low over the candles' wicks, then along the row.
        "walk 0.3 -0.24 0.99 3\nwait 0.5\nwalk 0.3 0 0 2\nwait 0.5\nscreenshot lit.png\n"
        "walk -0.6 0.24 -0.99 3\nwait 0.5\ntap-object ToolDesk\nwait 0.5\n"
        "tap-object Candle\nwait 0.5\nturn 0 30 1\nwalk 0 -0.5 0 1\nwait 0.5\ntap 135 300\nwait 3\n"
        "screenshot placed.png\n";
    kiln::testing::TempFolder folder;
    int mostLit = 0;
    bool lighterBack = false;
    bool burningOnFloor = false;
    glm::vec3 up{0};
    const ScriptedGame played = PlayScript(script, folder, {}, [&](kiln::Engine& engine) {
        kiln::GameObject* hubObject = engine.Find("Controller");
        const Controller* hub = hubObject == nullptr ? nullptr : hubObject->GetComponent<Controller>();
        if (hub == nullptr) {
            return;
        }
        mostLit = std::max(mostLit, static_cast<int>(hub->totalLitCandles));
        burningOnFloor = false;
        for (Equipment* item : engine.FindObjectsOfType<Equipment>()) {
            if (item->lighter) {
                lighterBack = item->onDesk && !item->pickedUp;
            }
            if (item->candle && !item->onDesk && !item->IsHeld()) {
                burningOnFloor = item->flameLit;
                up = item->transform().up();
            }
        }
    });
    EXPECT_EQ(played.code, 0);
    EXPECT_EQ(played.faults, std::vector<std::string>{});
    EXPECT_EQ(mostLit, 3) << "each candle lights and counts once";
    EXPECT_TRUE(lighterBack) << "a tap on the desk puts the lighter back";
    EXPECT_TRUE(burningOnFloor) << "a burning candle stands on the floor";
    EXPECT_GT(up.y, 0.95f) << "upright";
    ExpectShots(folder, {"lit.png", "placed.png"});
}

// A returning player who owns the live camera takes it from the desk, looks at the floor just ahead, the
// phone held a little askew as a hand holds it, and mounts it on a stand with the tripod button; then
// turns back to the desk, whose monitor shows what the camera films.
TEST(EquipmentRun, TheLiveCameraMountedOnAStandFeedsTheDeskMonitor) {
    kiln::testing::TempFolder folder;
    WriteReturningSave(folder);
    const std::string script =
        "wait 0.5\npress ClaimReward\nwait 0.3\npress close\nwait 0.3\nexpect-screen none\n"
        "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
        "press desk\nwait 1.5\ntap 135 250\nwait 0.2\nexpect-screen default\n"
        "turn 0 -30 1\nwait 0.5\nscreenshot cameradesk.png\n"
        "walk 0 -0.3 0.45 1\ntap-object LiveCamera\nwait 0.5\nwalk 0 0.3 -0.45 1\n"
        "turn 0 -10 1\nroll 2 0.5\nwait 1\nscreenshot aiming.png\npress tripod\nwait 1\n"
        "roll -2 0.5\nwalk 0.6 0 0 1\nturn -20 -10 1\nwait 1\nscreenshot monitor.png\n";
    bool mounted = false;
    bool monitorShowsFeed = false;
    const ScriptedGame played = PlayScript(script, folder, {}, [&](kiln::Engine& engine) {
        kiln::GameObject* hubObject = engine.Find("Controller");
        const Controller* hub = hubObject == nullptr ? nullptr : hubObject->GetComponent<Controller>();
        if (hub == nullptr || hub->placedCameras.empty() || !hub->toolDeskScript) {
            return;
        }
        const Equipment* camera = hub->placedCameras.front().get();
        mounted = camera != nullptr && static_cast<bool>(camera->myTripod);
        const kiln::ui::RawImage* monitor = hub->toolDeskScript->renderImage.get();
        monitorShowsFeed =
            mounted && monitor != nullptr && monitor->texture() &&
            monitor->texture().get() == static_cast<const kiln::Texture*>(camera->renderTexture.get());
    });
    EXPECT_EQ(played.code, 0);
    EXPECT_EQ(played.faults, std::vector<std::string>{});
    EXPECT_TRUE(mounted) << "the tripod button stands the camera on a tripod";
    EXPECT_TRUE(monitorShowsFeed) << "and the desk's monitor shows its view";
    ExpectShots(folder, {"aiming.png", "monitor.png"});
}

}  // namespace
}  // namespace wispdeck
