/*
 * Drives the analysis screen around one standing request kept among the save's messages. Each
 * showing finds that request, starts an analysis if the hub holds a pick, and fills the submit
 * slot; each frame then compares the clock with the request's end time and shows either the skip
 * controls or the reward. The state lives in the save, not here: the request names its evidence
 * and carries the start and end ticks, so a running analysis goes on while the screen is closed.
 * OnEnable must adopt the request first, since the later lookups go by analysisMessage.
 */
#include "evidence/AnalyzeUI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "evidence/AddStashEvidenceButton.h"
#include "evidence/Evidence.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {
namespace {

// A null object is ignored, so a control that is not wired up needs no check at the call.
void Show(kiln::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetText(const kiln::Ref<kiln::ui::Text>& text, const std::string& value) {
    if (kiln::ui::Text* shown = text.get()) {
        shown->SetText(value);
    }
}

}  // namespace

// Rounds before doubling: a score of 25 at 0.5 gives 12.5, which rounds to 12 and pays 24 with the
// bonus, not 25. A negative product pays 0.
int AnalyzeUI::Reward(Evidence& evidence, float multiplier, bool bonus) {
    // The product stays in single precision so that a tie such as 12.5 meets the even neighbour.
    const float product = evidence.GetScore() * multiplier;
    // Held in 64 bits so that doubling cannot overflow: 2,000,000,000 becomes 4,000,000,000 and is
    // then cut to the int maximum of 2,147,483,647.
    std::int64_t reward = std::max(0, kiln::RoundHalfToEvenInt(product));
    if (bonus) {
        reward *= 2;
    }
    return static_cast<int>(std::min<std::int64_t>(reward, std::numeric_limits<int>::max()));
}

void AnalyzeUI::Start() {
    Save();
}

SaveManager* AnalyzeUI::Save() {
    return FindSaveManager(engine(), saveScript);
}

// Looks the request up by id on each call, so no pointer is kept between frames. Null covers a
// missing save, an id not yet adopted and an id that matches nothing.
Message* AnalyzeUI::Standing() {
    SaveManager* save = Save();
    if (save == nullptr || analysisMessage.empty()) {
        return nullptr;
    }
    Message& message = save->GetMessageFromId(analysisMessage);
    // A miss is the manager's blank request, which must never be written to.
    return message.name.empty() ? nullptr : &message;
}

// Finds the request by its name and remembers its id for Standing. The first match wins; with none
// the id is cleared, so an old one cannot linger.
Message* AnalyzeUI::AdoptStanding() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return nullptr;
    }
    for (Message& message : save->gameData.messages) {
        if (message.name == kStandingRequest) {
            analysisMessage = message.id;
            return &message;
        }
    }
    analysisMessage.clear();
    return nullptr;
}

// Without a banner the text goes to the log, so a refusal still leaves a trace.
void AnalyzeUI::Refuse(const std::string& text) {
    Controller* hub = controlScript.get();
    NotificationsOverlay* banners = hub == nullptr ? nullptr : hub->popupScript.get();
    if (banners == nullptr) {
        log().Warning("AnalyzeUI: no banner to show \"" + text + "\"");
        return;
    }
    banners->DisplayError(text);
}

// --- each showing ------------------------------------------------------------------------------------

void AnalyzeUI::OnEnable() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    Message* standing = AdoptStanding();
    if (AddStashEvidenceButton* slot = submitButton.get()) {
        slot->myMessage = analysisMessage;
        slot->number = 0;
    }
    Controller* hub = controlScript.get();
    // StartAnalysis dereferences controlScript unchecked and takes the front of the list, so both
    // tests here are its preconditions.
    if (standing != nullptr && hub != nullptr && !hub->selectedEvidences.empty()) {
        StartAnalysis(*save, *standing);
    }
    FillSlot(*save);
}

void AnalyzeUI::StartAnalysis(SaveManager& save, Message& standing) {
    Controller& hub = *controlScript;
    // A copy, because clearing the list on the next line would destroy the string. The list is
    // emptied even if the lookup then fails, so a bad pick is not tried again at the next showing.
    const std::string picked = hub.selectedEvidences.front();
    hub.selectedEvidences.clear();
    Evidence* evidence = save.GetEvidenceFromId(picked);
    if (evidence == nullptr) {
        // A pick that names nothing would leave the request waiting on an evidence that never pays.
        log().Warning("AnalyzeUI: the picked evidence " + picked + " is on neither list; no analysis starts");
        return;
    }
    // The link is written both ways: Update finds the evidence through the request, and FillSlot
    // finds the request through the evidence.
    standing.evidenceUploading = picked;
    evidence->messageUploadingTo = standing.id;
    const std::int64_t now = TimeManager::GetTime();
    standing.timeUploadStart = now;
    standing.timeUploadEnd = now + (Tutorial::inTutorial ? kTutorialAnalysisTicks : kAnalysisTicks);
    // Saved once both links and both times are set, so the file does not get a half-started
    // analysis.
    save.WriteFile();
    // The shell shows the screen again on the next frame, so the next showing starts from an empty pick.
    gameObject().SetActive(false);
}

// Matches by the request's name, not its id, and looks only at the desk. The loop does not stop at
// a match, so if several fit, the last one stays in the slot. With no match the slot keeps what it
// had.
void AnalyzeUI::FillSlot(SaveManager& save) {
    AddStashEvidenceButton* slot = submitButton.get();
    const Message* standing = Standing();
    if (slot == nullptr || standing == nullptr) {
        return;
    }
    const std::string standingName = standing->name;
    for (const Evidence& evidence : save.gameData.deskEvidence) {
        if (evidence.messageUploadingTo.empty() ||
            save.GetMessageFromId(evidence.messageUploadingTo).name != standingName) {
            continue;
        }
        slot->myEvidence = evidence.id;
        slot->Reset();
    }
}

// --- each frame --------------------------------------------------------------------------------------

void AnalyzeUI::Update() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    SetText(bonusText, "2X Bonus: [" + save->gameData.bonusType + "]");
    // Each control is switched at most once a frame, so a shown one never passes through a disable.
    bool running = false;
    // At most one of the two flags ends up true; with no analysis under way both stay false and
    // all three controls are hidden.
    bool ready = false;
    if (Message* standing = Standing(); standing != nullptr && !standing->evidenceUploading.empty()) {
        const std::int64_t now = TimeManager::GetTime();
        // The end tick itself already counts as finished.
        running = now < standing->timeUploadEnd;
        if (running) {
            ShowRunning(*save, *standing, now);
        } else {
            ready = ShowReady(*save, *standing);
        }
    }
    Show(skipTicketButton.get(), running);
    Show(skipTimeButton.get(), running);
    Show(collectButton ? &collectButton->gameObject() : nullptr, ready);
}

void AnalyzeUI::ShowRunning(const SaveManager& save, const Message& standing, std::int64_t now) {
    if (kiln::ui::Image* image = collectButton.get()) {
        image->SetColor(notReadyColor);
    }
    if (kiln::ui::Text* caption = collectText.get()) {
        caption->SetColor(notReadyColor);
        caption->SetText("Not Ready to Collect...");
    }
    const GameData& data = save.gameData;
    // The time needed is counted afresh from the clock each frame, while the banked time and
    // tickets are read from the save, so spending either shows on the next frame.
    SetText(neededTimeText,
            "USE\n" + TimeManager::GetTimeStringFromTicks(standing.timeUploadEnd - now, true));
    SetText(remainingTimeText, "Remaining:\n" + TimeManager::GetTimeStringFromTicks(data.skipTime, true));
    SetText(remainingTicketText, "Remaining:\n" + std::to_string(data.skipTickets));

    constexpr float kFull = static_cast<float>(kDialFullTicks);
    // The share of a full dial, held to 0 to 1: half of kDialFullTicks gives 0.5, a hand at -180
    // degrees and a half-filled dial. Anything above a full dial stays at one whole turn.
    const float banked = std::clamp(static_cast<float>(data.skipTime), 0.0f, kFull) / kFull;
    if (kiln::GameObject* hand = timeHand.get()) {
        hand->transform().SetLocalEulerAngles({0, 0, -360 * banked});
    }
    if (kiln::ui::Image* fill = timeFill.get()) {
        fill->SetFillAmount(banked);
    }
}

// Returns whether there is something to collect, which decides if Update shows the button.
bool AnalyzeUI::ShowReady(SaveManager& save, Message& standing) {
    if (kiln::ui::Image* image = collectButton.get()) {
        image->SetColor(readyColor);
    }
    if (kiln::ui::Text* caption = collectText.get()) {
        caption->SetColor(readyColor);
    }
    Evidence* evidence = save.GetEvidenceFromId(standing.evidenceUploading);
    if (evidence == nullptr) {
        log().Warning("Analysis references missing evidence id: " + standing.evidenceUploading);
        // Clearing the id and saving ends the analysis, so Update does not come back here next
        // frame and the warning is not logged over and over.
        standing.evidenceUploading.clear();
        save.WriteFile();
        return false;
    }
    // The tutorial shows a fixed sum and no XP, whatever the evidence scores.
    if (Tutorial::inTutorial) {
        SetText(collectText, "Reward: $" + std::to_string(kTutorialReward) + " + 0XP");
    } else {
        const Controller* hub = controlScript.get();
        // Without a hub the score counts at its plain value.
        const float multiplier = hub == nullptr ? 1.0f : hub->analysisRewardMultiplier;
        const std::string reward =
            std::to_string(Reward(*evidence, multiplier, save.HasBonusType(*evidence)));
        // Money and XP are the same number, computed once.
        SetText(collectText, "Reward: $" + reward + " + " + reward + "XP");
    }
    // This runs every frame while the reward waits, so the test keeps it from advancing the
    // tutorial at any other step.
    if (Tutorial::CurrentAction() == "analysiscomplete") {
        Tutorial::AdvanceTutorial();
    }
    return true;
}

}  // namespace wispdeck
