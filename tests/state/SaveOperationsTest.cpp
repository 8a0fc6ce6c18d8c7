/*
 * Exercises the manager's work on a running game: taking in and moving evidence, looking up
 * requests, levels and bonuses, and the settings, tutorial limits and music it applies as frames
 * pass. The fixture starts one manager and waits for its first write, so each test begins with
 * nothing pending. Tests then change gameData, settingData or the Tutorial statics directly and
 * run frames for the manager to react. Where a desk matters, PlaceDesk links it to the manager,
 * and its rebuild count shows which calls really changed the evidence.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/AudioSetup.h"

#include "engine/core/Engine.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "tests/state/StateTest.h"

namespace wispdeck {
namespace {

using Focal = EvidenceCapture::FocalEvidence;
using Audible = EvidenceCapture::AudibleEvidence;

class SaveOperations : public testing::StateTest {
protected:
    // The frame runs the manager's first read. Waiting for the write afterwards matters to tests
    // that check fileWriting, which would otherwise see the start's own write.
    SaveOperations() : manager(MakeManager()) {
        RunFrames(1);
        RunUntilWritten(manager);
    }

    // A game scene's hub with a placed desk, linked to the manager.
    ToolDesk& PlaceDesk() {
        // The links run both ways: MakeHub gives the hub its manager, and the last assignment
        // gives the manager its hub. Until that is done the manager has no game scene to work
        // with.
        Controller& hub = MakeHub(manager);
        ToolDesk& desk = engine().CreateObject("ToolDesk").AddComponent<ToolDesk>();
        hub.toolDeskSpawned = true;
        hub.toolDeskScript = desk;
        manager.controlScript = hub;
        return desk;
    }

    // The three media arrays are left empty, as these tests depend only on the type and on what
    // the capture shows or lets hear.
    void Capture(std::string type, std::vector<Focal> focal, std::vector<Audible> audible = {}) {
        manager.AddEvidenceToDesk(4, 4, {}, {}, {}, std::move(type), std::move(focal), std::move(audible));
    }

    SaveManager& manager;
};

TEST_F(SaveOperations, InTheTutorialOnlyACaptureShowingWhatTheStepAsksForIsKept) {
    ToolDesk& desk = PlaceDesk();
    Tutorial::inTutorial = true;
    // The step asks for "evidencemotion", which a capture meets by showing "motion" among its
    // focal evidence. The second step gives the tutorial somewhere to advance to.
    Tutorial::tutorial.emplace_back("Snap the sensor", 0.05f, nullptr, "evidencemotion", glm::vec3(0),
                                    glm::vec3(0), "", 0);
    Tutorial::tutorial.emplace_back("Done", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(0), "", 0);
    Capture("photo", {{"handprint", 1, 1, 9, 0}});
    // Motion that is only heard does not count: the name stands in the audible list here, so this
    // capture is dropped like the handprint photo before it.
    Capture("sound", {}, {{"motion", 0.5f, 1, 10}});
    EXPECT_TRUE(manager.gameData.deskEvidence.empty());
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    EXPECT_EQ(desk.evidenceRebuilds(), 1);  // the desk's own, as it was placed
    // One match anywhere in the list is enough, since motion comes second here. Keeping the
    // capture moves the tutorial from step 0 to 1 and rebuilds the desk once.
    Capture("photo", {{"handprint", 1, 1, 9, 0}, {"motion", 3, 3, 40, 0}});
    ASSERT_EQ(manager.gameData.deskEvidence.size(), 1u);
    EXPECT_EQ(Tutorial::tutorialPhase, 1);
    EXPECT_EQ(desk.evidenceRebuilds(), 2);
    // A step that asks for no evidence takes none.
    Capture("photo", {{"motion", 3, 3, 40, 0}});
    EXPECT_EQ(manager.gameData.deskEvidence.size(), 1u);
}

TEST_F(SaveOperations, OutsideTheTutorialEachCaptureGoesFirstOnTheDesk) {
    Capture("photo", {{"emf", 1, 1, 1, 0}});
    Capture("sound", {}, {{"leave", 0.1f, 1, 5}});
    Capture("video", {});
    ASSERT_EQ(manager.gameData.deskEvidence.size(), 3u);
    // Captures are put in at the front, so the last one taken, the video, is at index 0 and the
    // first, the photo, at index 2.
    EXPECT_EQ(manager.gameData.deskEvidence[0].type, "video");
    EXPECT_EQ(manager.gameData.deskEvidence[2].type, "photo");
    EXPECT_NE(manager.gameData.deskEvidence[0].id, manager.gameData.deskEvidence[1].id);
}

TEST_F(SaveOperations, EvidenceMovesBetweenDeskAndArchiveByIdentity) {
    ToolDesk& desk = PlaceDesk();
    Capture("photo", {});
    Capture("photo", {});
    const std::string older = manager.gameData.deskEvidence[1].id;
    Evidence copy = manager.gameData.deskEvidence[1];
    // The record is recognised by its address, not by its contents or id, so callers must pass a
    // reference into the list itself.
    manager.RemoveEvidenceFromDesk(copy);  // an equal record is not the record
    EXPECT_EQ(manager.gameData.deskEvidence.size(), 2u);
    Evidence* found = manager.GetEvidenceFromId(older);
    ASSERT_NE(found, nullptr);
    // The copy must be made before the removal, because found points into the desk list and the
    // record it refers to is about to be erased.
    Evidence moving = *found;
    manager.RemoveEvidenceFromDesk(*found);
    manager.AddEvidenceToArchive(std::move(moving));
    EXPECT_EQ(manager.gameData.deskEvidence.size(), 1u);
    ASSERT_EQ(manager.gameData.archiveEvidence.size(), 1u);
    // The lookup by id covers the archive as well as the desk, and returns the stored record
    // itself, not a copy.
    EXPECT_EQ(manager.GetEvidenceFromId(older), &manager.gameData.archiveEvidence[0]);
    manager.RemoveEvidenceFromArchive(manager.gameData.archiveEvidence[0]);
    EXPECT_EQ(manager.GetEvidenceFromId(older), nullptr);
    // The five changes are two captures, one removal from the desk, one addition to the archive
    // and one removal from it. The refused removal of the copy adds nothing.
    EXPECT_EQ(desk.evidenceRebuilds(), 1 + 5);  // its placing, then each change of the lists
}

TEST_F(SaveOperations, AMissingRequestIsAnEmptyOneWithANewId) {
    manager.gameData.messages.push_back(RequestGenerator::MakeSerial());
    const std::string id = manager.gameData.messages[0].id;
    EXPECT_EQ(&manager.GetMessageFromId(id), &manager.gameData.messages[0]);
    Message& missing = manager.GetMessageFromId("nope");
    EXPECT_EQ(missing.name, "");
    EXPECT_TRUE(missing.questItems.empty());
    EXPECT_EQ(missing.timeExpire, 0);
    // Copied because missing is a reference, and the next failed lookup yields a request with
    // another id.
    const std::string firstId = missing.id;
    // The first eight characters of a real id do not match it: only the whole id finds a request.
    EXPECT_NE(manager.GetMessageFromId(id.substr(0, 8)).id, firstId);
    EXPECT_EQ(manager.GetMessageFromId(id).name, "Serial");
}

TEST_F(SaveOperations, LevelsBoughtItemsAndBonusTypes) {
    // A large stored total shows that the calls with an argument ignore it, while GetPlayerLevel()
    // without one uses it.
    manager.gameData.experience = 1'000'000;
    EXPECT_EQ(manager.GetPlayerLevel(0), 1);
    EXPECT_EQ(manager.GetPlayerLevel(250), 3);
    // Level 2 runs from 100 to 250 experience, a span of 150. At 249 the player is therefore 149
    // into that level, and 250 is the first value of level 3.
    EXPECT_EQ(manager.GetPlayerNextLevel(100), 150);
    EXPECT_EQ(manager.GetPlayerSubExperience(249), 149);
    EXPECT_GT(manager.GetPlayerLevel(), 190);

    manager.gameData.purchasedShopItems = {"emf", "uvupgrade1"};
    EXPECT_TRUE(manager.CheckIfBought("emf"));
    // Items match by their whole name with case respected: "EMF" is not "emf", and "uv" is not
    // found inside "uvupgrade1".
    EXPECT_FALSE(manager.CheckIfBought("EMF"));
    EXPECT_FALSE(manager.CheckIfBought("uv"));

    Evidence orbVideo(4, 4, {}, {}, {}, "video", {{"ghostorb", 1, 1, 3, 0}}, {});
    Evidence trailVideo(4, 4, {}, {}, {}, "video", {{"ghosttrail", 1, 1, 3, 0}}, {});
    Evidence headPhoto(4, 4, {}, {}, {}, "photo", {{"ghosthead", 1, 1, 3, 0}}, {});
    Evidence recording(-1, -1, {}, {}, {}, "sound", {}, {{"behind", 0.2f, 1, 4}});
    struct Case {
        const char* bonus;
        const Evidence& evidence;
        bool pays;
    };
    // A bonus can name the record's type, something it shows or something it lets hear. "ghost"
    // pays for "ghosthead" but not for "ghostorb", so it is no plain prefix match, and an empty
    // bonus pays for nothing.
    const Case cases[] = {
        {"ghostorb", orbVideo, true}, {"ghostorb", trailVideo, false}, {"sound", recording, true},
        {"behind", recording, true},  {"video", orbVideo, true},       {"ghost", headPhoto, true},
        {"ghost", orbVideo, false},   {"", orbVideo, false},           {"", recording, false},
    };
    for (const Case& c : cases) {
        manager.gameData.bonusType = c.bonus;
        EXPECT_EQ(manager.HasBonusType(c.evidence), c.pays) << c.bonus << " / " << c.evidence.type;
    }
}

TEST_F(SaveOperations, EachFrameAppliesTheAppWideSettings) {
    manager.settingData.orientation = 1;
    manager.settingData.screenResolution = 0.5f;
    RunFrames(1);
    EXPECT_EQ(engine().screen().orientation(), kiln::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine().screen().renderScale(), 0.5f);
    // Neither 7 nor NaN is usable. The screen must keep the values of the last good frame,
    // landscape left and 0.5, instead of falling back to defaults.
    manager.settingData.orientation = 7;
    manager.settingData.screenResolution = std::numeric_limits<float>::quiet_NaN();
    RunFrames(1);
    EXPECT_EQ(engine().screen().orientation(), kiln::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine().screen().renderScale(), 0.5f);
    manager.settingData.orientation = 0;
    RunFrames(1);
    EXPECT_EQ(engine().screen().orientation(), kiln::ScreenOrientation::Portrait);
    EXPECT_EQ(manager.gameData.deskSlots, 5);
}

TEST_F(SaveOperations, TheTutorialHoldsMoneyAtZeroForItsFirstThreeStepsWithThreeDeskSlots) {
    Tutorial::inTutorial = true;
    for (int phase : {0, 1, 2, 3}) {
        Tutorial::tutorialPhase = phase;
        // Set again on each pass, because the frames of steps 0 to 2 bring it to zero; at step 3
        // the 500 must survive.
        manager.gameData.money = 500;
        RunFrames(1);
        EXPECT_EQ(manager.gameData.money, phase <= 2 ? 0 : 500) << phase;
        EXPECT_EQ(manager.gameData.deskSlots, 3);
    }
}

TEST_F(SaveOperations, TheMenuMusicPlaysInTheMenuAndFadesOutElsewhere) {
    engine().RegisterScene("Menu", [](kiln::Scene&) {});
    engine().RegisterScene("Game", [](kiln::Scene&) {});
    kiln::InstallAudio(engine(), kiln::AudioBackend::Headless);
    auto& source = manager.gameObject().AddComponent<kiln::AudioSource>();
    // One second of mono sound. It has to loop, since the test runs longer frames than that in
    // places and still expects the source to be playing.
    source.SetClip(kiln::AudioClip::Create(engine(), "tune", 44100, 1, 44100));
    source.SetLoop(true);
    manager.myAudio = source;
    engine().LoadScene("Menu");
    RunFrames(2);
    EXPECT_EQ(manager.musicVolume, 1.0f);
    EXPECT_TRUE(manager.musicPlaying);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.volume(), 1.0f);
    engine().LoadScene("Game");
    RunFrames(1);
    RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_GT(manager.musicVolume, 0.0f);
    // The 34 frames of 0.02 s add up to 0.68 s, just past the fade's end at about 0.67 s, while at
    // 0.4 s some volume was still left.
    RunFrames(14, 0.02f);  // past two thirds of a second
    EXPECT_EQ(manager.musicVolume, 0.0f);
    EXPECT_TRUE(manager.musicPlaying);
    EXPECT_TRUE(source.isPlaying()) << "it keeps playing silently";
    EXPECT_EQ(source.volume(), 0.0f);
    engine().LoadScene("Menu");
    RunFrames(2);
    EXPECT_EQ(manager.musicVolume, 1.0f);
    // Turning the music off silences it within one frame, even in the menu, with no fade to wait
    // for.
    manager.settingData.music = false;
    RunFrames(1);
    EXPECT_EQ(manager.musicVolume, 0.0f);
}

TEST_F(SaveOperations, TheGameScenePicksABonusTypeAndSavesIt) {
    // With no game scene linked, frames alone must not pick a bonus; the frame after PlaceDesk
    // does.
    RunFrames(3);
    EXPECT_EQ(manager.gameData.bonusType, "");
    PlaceDesk();
    RunFrames(1);
    EXPECT_NE(manager.gameData.bonusType, "");
    EXPECT_TRUE(manager.fileWriting);
    // Kept as a copy, since the save is read back after the write and the pick must come through
    // that unchanged.
    const std::string picked = manager.gameData.bonusType;
    RunUntilWritten(manager);
    EXPECT_EQ(manager.gameData.bonusType, picked);
    EXPECT_NE(Read(SavePath()).find("\"bonusType\":\"" + picked + "\""), std::string::npos);
}

TEST_F(SaveOperations, ASecondManagerObjectDestroysItselfAndTheFirstKeepsItsState) {
    manager.gameData.money = 12;
    SaveManager& second = MakeManager();
    // The reference must not be used after the next frame, in which the second manager's object is
    // destroyed.
    static_cast<void>(second);
    RunFrames(1);
    std::vector<kiln::GameObject*> managers = engine().FindGameObjectsWithTag("GameManager");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], &manager.gameObject());
    EXPECT_EQ(manager.gameData.money, 12);
}

TEST_F(SaveOperations, TheManagerSurvivesSceneLoads) {
    engine().RegisterScene("Game", [](kiln::Scene&) {});
    engine().LoadScene("Game");
    RunFrames(2);
    // The same address is expected, so the object itself must outlive the scene change and not be
    // replaced by a new one of that name.
    EXPECT_EQ(engine().Find("GameManager"), &manager.gameObject());
}

}  // namespace
}  // namespace wispdeck
