#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/ui/Text.h"
#include "evidence/AnalyzeUI.h"
#include "evidence/Evidence.h"
#include "state/GameData.h"
#include "state/Message.h"
#include "state/SaveCodec.h"
#include "state/SaveManager.h"
#include "tests/app/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

using testing::ExpectShots;
using testing::PlayScript;
using testing::ScriptedGame;

// The first-run prompts, the desk placed ahead, and the same walk round the room as the equipment's run,
// then a long rest: the ghost has come. In test mode (a debug build's settings) the debug menu makes it
// stand and brings it to the player, who steps back from it and opens the camera.
const char* kToTheGhost =
    "wait 0.5\npress AgreeToPolicies\nwait 0.3\npress TutorialNo\nwait 0.3\npress ClaimReward\nwait 0.3\n"
    "press close\nwait 0.3\nexpect-screen none\n"
    "walk -1 0 0.6 1\nturn 0 60 1\nwait 3\n"
    "press desk\nwait 1.5\ntap 135 250\nwait 0.2\nexpect-screen default\n"
    "turn 0 -30 1\nwait 0.5\n"
    "turn -90 0 1\nwalk -1.4 0 0 5\nturn -90 0 1\nwalk 0 0 -1.2 4\nturn -90 0 1\nwalk 3.6 0 0 12\n"
    "turn -90 0 1\nwalk 0 0 2.6 9\nturn -90 0 1\nwalk -3.2 0 0 11\nturn -90 0 1\nwalk 1 0 -1.4 5\n"
    "turn 180 0 1\npause 200\nwait 12\n"
    "press drawer\nwait 0.6\npress setting\nwait 0.6\npress OpenDebug\nwait 0.6\npress ToggleDebug\nwait "
    "0.5\n"
    "press Action\nwait 0.3\npress Item 2: standing\nwait 0.3\npress ChangeGhost\nwait 0.3\npress here\n"
    "wait 0.3\npress close\nwait 1\n"
    "walk 0 0 -1.6 2\nturn 0 -15 1\nwait 0.5\n"
    "press drawer\nwait 0.6\npress camera\nwait 1\nexpect-screen camera\nscreenshot camera.png\n";

// The ghost shows itself now and then; with this seed it shows a little over a minute and a half after
// the camera opens, and the photo is taken as its parts are clearest.
const char* kPhotoAndAnalysis =
    "wait 103\npress capture\nwait 0.2\nscreenshot flash.png\nwait 1.5\npress close\nwait 0.5\n"
    "expect-screen default\nscreenshot desk.png\n"
    // A new game holds no ticket: the shop gives one a day.
    "press drawer\nwait 0.6\npress shop\nwait 0.6\npress-text UPGRADES\nwait 0.2\npress-text FREE TICKET\n"
    "wait 0.2\npress-text FREE\nwait 0.2\npress close\nwait 0.5\n"
    "press drawer\nwait 0.6\npress analyze\nwait 0.6\nexpect-screen analyze\n"
    "press slot\nwait 0.6\nexpect-screen stash\nscreenshot stash.png\n"
    "press stashdesk0\nwait 0.6\nexpect-screen playbackphoto\nscreenshot playback.png\n"
    // Offline, without an advert watched before, the pick is refused and the screen stays.
    "network off\nwait 0.2\npress select\nwait 0.6\nexpect-screen playbackphoto\nnetwork on\nwait 0.2\n"
    "press select\nwait 0.6\nexpect-screen analyze\nwait 0.5\nscreenshot running.png\n"
    "press ticket\nwait 0.5\nscreenshot ready.png\npress collect\nwait 2\nscreenshot collected.png\n";

// The figure of a caption "Reward: $N + NXP"; -1 for any other text.
int CaptionReward(const std::string& caption) {
    const std::string head = "Reward: $";
    if (caption.rfind(head, 0) != 0) {
        return -1;
    }
    const std::size_t end = caption.find(' ', head.size());
    const std::string figure = caption.substr(head.size(), end - head.size());
    if (figure.empty() || !std::all_of(figure.begin(), figure.end(), ::isdigit)) {
        return -1;
    }
    return std::stoi(figure);
}

SaveManager* Save(kiln::Engine& engine) {
    kiln::GameObject* manager = engine.Find("GameManager");
    return manager == nullptr ? nullptr : manager->GetComponent<SaveManager>();
}

// What the runs saw of the save and the analysis screen, frame by frame.
struct Watched {
    std::vector<std::string> photoKinds;  // of the first evidence to land on the desk
    int mostTickets = 0;
    int readyReward = -1;  // the collect caption's figure while ready
    std::int64_t moneyBeforeCollect = -1;
    std::int64_t experienceBeforeCollect = -1;
    std::int64_t money = 0;
    std::int64_t experience = 0;
    std::size_t deskAtEnd = 0;
    std::string uploadingAtEnd = "unseen";

    void See(kiln::Engine& engine) {
        SaveManager* save = Save(engine);
        if (save == nullptr) {
            return;
        }
        const GameData& data = save->gameData;
        if (photoKinds.empty() && !data.deskEvidence.empty()) {
            for (const auto& entry : data.deskEvidence.front().focalEvidences) {
                photoKinds.push_back(entry.type);
            }
        }
        mostTickets = std::max(mostTickets, data.skipTickets);
        const AnalyzeUI* analysis = engine.FindObjectOfType<AnalyzeUI>();
        const kiln::ui::Text* caption = analysis == nullptr ? nullptr : analysis->collectText.get();
        const int shown = caption == nullptr ? -1 : CaptionReward(caption->text());
        if (shown >= 0 && !data.deskEvidence.empty()) {
            readyReward = shown;
            moneyBeforeCollect = data.money;
            experienceBeforeCollect = data.experience;
        }
        money = data.money;
        experience = data.experience;
        deskAtEnd = data.deskEvidence.size();
        for (const Message& message : data.messages) {
            if (message.name == "Serial") {
                uploadingAtEnd = message.evidenceUploading;
            }
        }
    }
};

bool HasGhostPart(const std::vector<std::string>& kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [](const std::string& kind) {
        return kind.rfind("ghost", 0) == 0 && kind != "ghostorb" && kind != "ghosttrail";
    });
}

// A player photographs the ghost, sees the photo on the desk, picks it for the analysis through the
// stash and its playback screen, ends the wait with the shop's free ticket and collects the reward.
TEST(EvidenceRun, APhotoOfTheGhostIsAnalysedWithAFreeTicketAndPaysItsReward) {
    kiln::testing::TempFolder folder;
    Watched watched;
    const ScriptedGame played =
        PlayScript(std::string(kToTheGhost) + kPhotoAndAnalysis, folder, {"--debug-build"},
                   [&](kiln::Engine& engine) { watched.See(engine); });
    EXPECT_EQ(played.code, 0);
    EXPECT_EQ(played.faults, std::vector<std::string>{});
    EXPECT_TRUE(HasGhostPart(watched.photoKinds)) << "the photo shows the ghost";
    EXPECT_EQ(watched.mostTickets, 1) << "the shop gave one ticket";
    ASSERT_GT(watched.readyReward, 0) << "the ticket made the analysis ready";
    EXPECT_EQ(watched.money - watched.moneyBeforeCollect, watched.readyReward)
        << "collecting pays the caption";
    EXPECT_EQ(watched.experience - watched.experienceBeforeCollect, watched.readyReward);
    EXPECT_EQ(watched.deskAtEnd, 0u) << "the analysed photo leaves the desk";
    EXPECT_EQ(watched.uploadingAtEnd, "");
    ExpectShots(folder, {"camera.png", "flash.png", "desk.png", "stash.png", "playback.png", "running.png",
                         "ready.png", "collected.png"});
}

// A returning player whose desk holds a photo of the ghost's head.
void WriteSaveWithAPhoto(const kiln::testing::TempFolder& folder) {
    GameData data;
    data.agreedToPolicies = true;
    data.deskEvidence.emplace_back(228, 512, std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{},
                                   std::vector<float>{}, "photo",
                                   std::vector<EvidenceCapture::FocalEvidence>{{"ghosthead", 64, 64, 30, 0}},
                                   std::vector<EvidenceCapture::AudibleEvidence>{});
    ASSERT_TRUE(kiln::Files::CreateFolder(folder / "data"));
    ASSERT_TRUE(kiln::Files::WriteText(folder / "data" / "save.json", SaveCodec::WriteSave(data)));
}

// The analysis runs on the game clock and lives in the save: started in one session, it is ready in the
// next one four hours later.
TEST(EvidenceRun, AnAnalysisStartedInOneSessionIsCollectedInTheNextFourHoursLater) {
    kiln::testing::TempFolder folder;
    WriteSaveWithAPhoto(folder);
    const std::string toAnalysis = "press drawer\nwait 0.6\npress analyze\nwait 0.6\nexpect-screen analyze\n";
    Watched first;
    const ScriptedGame started =
        PlayScript("wait 0.5\npress ClaimReward\nwait 0.3\npress close\nwait 0.3\n" + toAnalysis +
                       "press slot\nwait 0.6\nexpect-screen stash\npress stashdesk0\nwait 0.6\n"
                       "expect-screen playbackphoto\npress select\nwait 0.6\nexpect-screen analyze\nwait 2\n"
                       "screenshot started.png\n",
                   folder, {}, [&](kiln::Engine& engine) { first.See(engine); });
    EXPECT_EQ(started.code, 0);
    EXPECT_EQ(started.faults, std::vector<std::string>{});
    EXPECT_EQ(first.readyReward, -1) << "four hours to go";
    EXPECT_NE(first.uploadingAtEnd, "") << "the photo is under analysis";

    Watched second;
    const ScriptedGame collected = PlayScript(
        toAnalysis + "wait 0.5\nscreenshot ready.png\npress collect\nwait 2\n", folder,
        {"--start-time", "2026-01-01T16:00:30Z"}, [&](kiln::Engine& engine) { second.See(engine); });
    EXPECT_EQ(collected.code, 0);
    EXPECT_EQ(collected.faults, std::vector<std::string>{});
    ASSERT_GT(second.readyReward, 0) << "ready when the next session opens the app";
    EXPECT_EQ(second.money - second.moneyBeforeCollect, second.readyReward);
    EXPECT_EQ(second.deskAtEnd, 0u);
    EXPECT_EQ(second.uploadingAtEnd, "");
    ExpectShots(folder, {"started.png", "ready.png"});
}

}  // namespace
}  // namespace wispdeck
