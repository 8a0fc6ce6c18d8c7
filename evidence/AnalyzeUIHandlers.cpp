/*
 * Settles a finished analysis and shortens a running one. The handlers meet in the standing
 * request: the two skips bring its end time nearer, and collecting compares that same end time
 * with the game clock before it pays. Each change to the request or the balances is followed by a
 * save write, and a refused or impossible action returns before it spends anything.
 */
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "evidence/AddStashEvidenceButton.h"
#include "evidence/AnalyzeUI.h"
#include "evidence/Evidence.h"
#include "phone/MainUI.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/SoundEffect.h"
#include "state/Reward.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

void AnalyzeUI::Collect() {
    SaveManager* save = Save();
    Message* standing = Standing();
    if (save == nullptr || standing == nullptr || standing->evidenceUploading.empty()) {
        return;
    }
    const std::int64_t now = TimeManager::GetTime();
    // The end tick itself counts as finished, so a request whose end was just set to the current
    // time can be collected at once.
    if (now < standing->timeUploadEnd) {
        if (!Tutorial::inTutorial) {
            Refuse("CAN'T COLLECT YET");
        }
        return;
    }
    // A copy, because the request's own id is cleared below while the lookup before removal still
    // needs it.
    const std::string collected = standing->evidenceUploading;
    Evidence* evidence = save->GetEvidenceFromId(collected);
    // With the evidence gone nothing is paid, but the request is freed and saved so that it does
    // not stay tied to an id that cannot be found.
    if (evidence == nullptr) {
        log().Warning("Analysis references missing evidence id: " + collected);
        standing->evidenceUploading.clear();
        save->WriteFile();
        return;
    }
    Pay(*save, *evidence);
    MainUI* shell = controlScript ? controlScript->mainUI.get() : nullptr;
    if (shell != nullptr && collectButton) {
        const glm::vec3 at = collectButton->transform().position();
        shell->zoomerStart = {at.x, at.y};
    }

    standing->evidenceUploading.clear();
    // Paying touched no list, but the record is looked up again so that only the live one is removed.
    if (const Evidence* held = save->GetEvidenceFromId(collected)) {
        const auto& desk = save->gameData.deskEvidence;
        // Compares addresses, not contents: the question is which list holds this very record, and
        // that decides which removal call fits.
        const bool onDesk =
            std::any_of(desk.begin(), desk.end(), [&](const Evidence& e) { return &e == held; });
        // An evidence archived during its analysis leaves the archive, so it can never be paid twice.
        if (onDesk) {
            save->RemoveEvidenceFromDesk(*held);
        } else {
            save->RemoveEvidenceFromArchive(*held);
        }
    }
    AddStashEvidenceButton* slot = submitButton.get();
    if (slot != nullptr) {
        slot->myEvidence.clear();
    }
    save->WriteFile();
    if (slot != nullptr) {
        slot->Reset();
    }
    SoundEffect::SpawnAtMainCamera(engine(), rewardSound, transform().rotation());

    Controller* hub = controlScript.get();
    if (!Tutorial::inTutorial && hub != nullptr &&
        now - save->gameData.prevReviewRequest > Controller::kReviewSpacing) {
        hub->requestReview = true;
    }
}

// Must run while the evidence is still in its list, since the reward is computed from the record.
// The tutorial pays a flat 500 in money and no experience.
void AnalyzeUI::Pay(SaveManager& save, Evidence& evidence) {
    GameData& data = save.gameData;
    Controller* hub = controlScript.get();
    MainUI* shell = hub == nullptr ? nullptr : hub->mainUI.get();
    if (Tutorial::inTutorial) {
        AddReward(data.money, kTutorialReward);
        if (shell != nullptr) {
            shell->zoomerMoneyNeeded = kTutorialReward / 5;
        }
        return;
    }
    // Read before the bonus type is cleared below, or the doubling would be lost. A score of 120
    // at multiplier 1.5 gives 180, doubled to 360 with the bonus, and each zoomer count becomes
    // 72.
    const bool bonus = save.HasBonusType(evidence);
    const int reward = Reward(evidence, hub == nullptr ? 1.0f : hub->analysisRewardMultiplier, bonus);
    if (bonus) {
        data.bonusType.clear();  // the manager picks the next type
    }
    AddReward(data.experience, reward);
    AddReward(data.money, reward);
    if (shell != nullptr) {
        shell->zoomerXpNeeded = reward / 5;
        shell->zoomerMoneyNeeded = reward / 5;
    }
}

void AnalyzeUI::UseTicket() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    if (save->fileWriting) {
        Refuse("PLEASE TRY AGAIN");
        return;
    }
    GameData& data = save->gameData;
    if (data.skipTickets < 1) {
        Refuse("NO TICKETS REMAINING");
        return;
    }
    // Found before the ticket is deducted, so a missing request costs nothing.
    Message* standing = AdoptStanding();
    if (standing == nullptr) {
        log().Warning("AnalyzeUI: no standing request to spend a ticket on");
        return;
    }
    standing->timeUploadEnd = TimeManager::GetTime();
    data.skipTickets -= 1;
    save->WriteFile();
}

void AnalyzeUI::UseTime() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    if (save->fileWriting) {
        Refuse("PLEASE TRY AGAIN");
        return;
    }
    const Message* shown = Standing();
    if (shown == nullptr) {
        Refuse("NO ANALYSIS IN PROGRESS");
        return;
    }
    GameData& data = save->gameData;
    if (data.skipTime <= 0) {
        Refuse("NO TIME REMAINING");
        return;
    }
    const std::int64_t left = shown->timeUploadEnd - TimeManager::GetTime();
    if (left <= 0) {
        return;
    }
    // Spends no more than the analysis still needs. With 3 hours left and 5 banked, the end moves
    // to now and 2 hours stay banked; with 1 banked, 2 hours of analysis remain.
    const std::int64_t used = std::min(left, data.skipTime);
    Message* standing = AdoptStanding();
    if (standing == nullptr) {
        return;
    }
    standing->timeUploadEnd -= used;
    data.skipTime -= used;
    save->WriteFile();
}

}  // namespace wispdeck
