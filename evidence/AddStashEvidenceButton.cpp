/*
 * Runs one evidence slot: Reset rebuilds the preview for myEvidence, Update keeps the icon,
 * progress and video strip current, and AddEvidence sends the player to the stash to fill an empty
 * slot. The evidence is looked up by id whenever it is needed, so the slot follows the save
 * without holding a pointer into it. Textures and sprites made for a preview collect in
 * _ownedAssets and are released on the next ClearPreview or on destroy. AddEvidence leaves its
 * request in fields of the hub and shell and does not wait for the pick.
 */
#include "evidence/AddStashEvidenceButton.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "evidence/AudioInput.h"
#include "evidence/Evidence.h"
#include "evidence/EvidencePreview.h"
#include "evidence/MediaStore.h"
#include "evidence/StashUI.h"
#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "state/FindSaveManager.h"
#include "state/Message.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

// The slot's waveform: 88 units wide around its centre, at most 75 units either way.
constexpr EvidencePreview::DotLayout kSlotDots{0.086f, -44, 0.25f};

}  // namespace

// The hub's save manager replaces the slot's own when the hub has one; otherwise saveScript stays
// as it was.
void AddStashEvidenceButton::Start() {
    Reset();
    const MainUI* shell = uiScript.get();
    const Controller* hub = shell == nullptr ? nullptr : shell->controlScript.get();
    if (hub != nullptr && hub->saveScript) {
        saveScript = hub->saveScript;
    }
}

void AddStashEvidenceButton::OnDestroy() {
    ReleaseOwnedAssets();
}

SaveManager* AddStashEvidenceButton::Save() {
    return EvidencePreview::SaveFor(engine(), uiScript.get(), saveScript);
}

// A record whose type is empty counts as no evidence, so the slot then behaves as an empty one.
Evidence* AddStashEvidenceButton::ShownEvidence() {
    if (myEvidence.empty()) {
        return nullptr;
    }
    SaveManager* save = Save();
    Evidence* evidence = save == nullptr ? nullptr : save->GetEvidenceFromId(myEvidence);
    return evidence == nullptr || evidence->type.empty() ? nullptr : evidence;
}

kiln::Ref<kiln::Sprite> AddStashEvidenceButton::MakeSprite(const kiln::Ref<kiln::Texture2D>& texture,
                                                           int width, int height) {
    return EvidencePreview::MakeSprite(engine(), _ownedAssets, texture, width, height);
}

void AddStashEvidenceButton::ReleaseOwnedAssets() {
    EvidencePreview::Release(engine(), _ownedAssets);
}

// The image lets go of its sprite and the strip is emptied before the owned assets are released,
// as both may refer to them. The frame index goes back to 0 with the strip, so it cannot point
// past a shorter one built later.
void AddStashEvidenceButton::ClearPreview() {
    EvidencePreview::ClearDots(engine(), dotsHolder.get(), dots);
    videoPreview.clear();
    currentFrame = 0;
    timeTillFrameChange = 0;
    if (kiln::ui::Image* image = myImage.get()) {
        image->SetEnabled(true);
        image->SetSprite(nullptr);
    }
    ReleaseOwnedAssets();
}

// Compares with the object's own active flag first, so calling this every frame switches nothing
// that is already right.
void AddStashEvidenceButton::Show(kiln::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

// Clears first even when the slot turns out empty, so the former evidence's preview never stays
// behind.
void AddStashEvidenceButton::Reset() {
    ClearPreview();
    const Evidence* evidence = ShownEvidence();
    if (kiln::GameObject* add = addImage.get()) {
        add->SetActive(evidence == nullptr);
    }
    if (evidence == nullptr) {
        return;
    }
    EvidencePreview::Show(engine(), EvidencePreview::PartsOf(*this, kSlotDots), *evidence);
}

void AddStashEvidenceButton::Update() {
    const Evidence* evidence = ShownEvidence();
    if (ButtonBlocker* gate = myBlocker.get()) {
        // The action carries the slot's index: slot 2 reads "add2" while empty and "remove2" once
        // filled, so it has to be renewed as the evidence comes and goes.
        gate->myAction = (evidence == nullptr ? "add" : "remove") + std::to_string(number);
    }
    Show(myIcon.get(), evidence != nullptr);
    if (evidence == nullptr) {
        Show(uploadBar.get(), false);
        Show(uploadTime.get(), false);
    } else {
        ShowProgress(*evidence);
    }
    // AdvanceStrip moves the index and the timer; the strip is indexed only when it reports a
    // change.
    if (EvidencePreview::AdvanceStrip(videoPreview.size(), engine().time().deltaTime(), currentFrame,
                                      timeTillFrameChange)) {
        if (kiln::ui::Image* image = myImage.get()) {
            image->SetSprite(videoPreview[static_cast<std::size_t>(currentFrame)]);
        }
    }
}

void AddStashEvidenceButton::ShowProgress(const Evidence& evidence) {
    SaveManager* save = Save();
    const EvidencePreview::Progress progress =
        save == nullptr ? EvidencePreview::Progress{}
                        : EvidencePreview::AnalysisProgress(*save, evidence, TimeManager::GetTime());
    Show(uploadBar.get(), progress.shown);
    Show(uploadTime.get(), progress.shown);
    if (!progress.shown) {
        return;
    }
    if (kiln::ui::Slider* bar = uploadBar.get()) {
        bar->SetValueWithoutNotify(progress.bar);
    }
    if (kiln::ui::Text* text = uploadTime.get()) {
        text->SetText(progress.text);
    }
}

// Checks everything before it writes anything, so a refused press leaves the hub and the shell as
// they were.
void AddStashEvidenceButton::AddEvidence() {
    SaveManager* save = Save();
    MainUI* shell = uiScript.get();
    Controller* hub = shell == nullptr ? nullptr : shell->controlScript.get();
    if (save == nullptr || shell == nullptr || hub == nullptr) {
        log().Warning("AddStashEvidenceButton: no save, phone or hub; the press is ignored");
        return;
    }
    // A slot left over from a request that has gone, or from an item the request no longer has, picks
    // for nothing.
    const Message& request = save->GetMessageFromId(myMessage);
    // An unknown id comes back as a request with an empty name. With three items the valid numbers
    // are 0 to 2, and the sign is tested before the cast, which would turn -1 into a huge index.
    if (request.name.empty() || number < 0 || static_cast<std::size_t>(number) >= request.questItems.size()) {
        return;
    }
    // One list with something in it is enough to go on, even if the request does not allow picking
    // from that list.
    if (save->gameData.deskEvidence.empty() && save->gameData.archiveEvidence.empty()) {
        if (NotificationsOverlay* banners = hub->popupScript.get()) {
            banners->DisplayError("DESK AND ARCHIVE EMPTY");
        }
        return;
    }
    if (ShownEvidence() != nullptr) {
        return;
    }
    const QuestItem item = request.questItems[static_cast<std::size_t>(number)];
    // Has to be stored before currentMenu becomes "stash" below, or the menu the player came from
    // would be lost.
    shell->prevMenu = shell->currentMenu;
    // Replaces the whole list, so an earlier press leaves no items behind.
    hub->selectQuestItems = {item};
    if (StashUI* stash = shell->stashScript.get()) {
        if (kiln::ui::Text* hint = stash->selectHint.get()) {
            hint->SetText("[" + item.messageText + "]");
        }
    }
    hub->deskSelectAllowed = request.deskAllow;
    hub->archiveSelectAllowed = request.archiveAllow;
    shell->currentMenu = "stash";
    hub->currentEvidenceAdd = number;
    // An analysis slot reports index 0 whatever its number is, and appends a blank entry to
    // selectedEvidences, the list AnalyzeUI takes its pick from.
    if (analyze) {
        hub->currentEvidenceAdd = 0;
        hub->selectedEvidences.emplace_back();
    }
}

}  // namespace wispdeck
