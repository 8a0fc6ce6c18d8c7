/*
 * Drives the shared part of a playback screen from one evidence id, which is resolved through the
 * save manager whenever the record is needed. Enabling the screen loads its media through the
 * virtual hooks, then sets buttons, progress and reward from the record, the clock and any pick in
 * progress; disabling or destroying it releases the media. The button handlers change the save's
 * lists or the hub's selection, then switch screens by setting the phone's menu names. A missing
 * save, phone, hub or record makes a handler return without acting.
 */
#include "evidence/MediaPlaybackBase.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Reachability.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "evidence/AnalyzeUI.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "scene/SoundEffect.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

// The result points into the list itself, so it goes stale as soon as that list changes. An empty
// id matches nothing, even if a record has an empty id too.
Evidence* FindIn(std::vector<Evidence>& list, std::string_view id) {
    if (id.empty()) {
        return nullptr;
    }
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const Evidence& evidence) { return evidence.id == id; });
    return found == list.end() ? nullptr : &*found;
}

bool InAnalysis(const Evidence& evidence) {
    return !evidence.messageUploadingTo.empty();
}

void Show(const kiln::Ref<kiln::GameObject>& object, bool shown) {
    if (kiln::GameObject* live = object.get()) {
        live->SetActive(shown);
    }
}

template <class Widget>
void ShowWidget(const kiln::Ref<Widget>& widget, bool shown) {
    if (Widget* live = widget.get()) {
        live->gameObject().SetActive(shown);
    }
}

void SetText(const kiln::Ref<kiln::ui::Text>& text, std::string_view value) {
    if (kiln::ui::Text* live = text.get()) {
        live->SetText(value);
    }
}

}  // namespace

void MediaPlaybackBase::Start() {
    FindSaveManager(engine(), saveScript);
}

void MediaPlaybackBase::OnEnable() {
    // The screen's own step comes before the media load, so a load can rely on what that step set
    // up. Both run even when no record is found, so overrides must cope with a null
    // LiveEvidence().
    OnEnableMediaSpecific();
    ResetMedia();
    Evidence* evidence = LiveEvidence();
    if (evidence == nullptr) {
        return;
    }
    ShowButtons(*evidence);
    const bool analysis = InAnalysis(*evidence);
    ShowWidget(uploadTime, analysis);
    ShowWidget(uploadBar, analysis && TimeManager::validTime);
    if (analysis && !TimeManager::validTime) {
        SetText(uploadTime, "UPLOADING");
    }
    ShowRewardEstimate(*evidence);
}

void MediaPlaybackBase::OnDisable() {
    ReleaseMedia();
}

void MediaPlaybackBase::OnDestroy() {
    // ReleaseMedia is also called from OnDisable, so an override has to tolerate a repeated call;
    // ReleasePicture does so by clearing the references it is given.
    ReleaseMedia();
}

void MediaPlaybackBase::ShowButtons(const Evidence& evidence) {
    const Controller* hub = Hub();
    SaveManager* save = Save();
    // A non-empty selectQuestItems means the player is choosing evidence for a slot, which swaps
    // trash and archive for select. For example, with a valid clock, an item under analysis shows
    // only the view button, whether or not a pick is pending.
    const bool pending = hub != nullptr && !hub->selectQuestItems.empty();
    const bool analysis = InAnalysis(evidence);
    const bool valid = TimeManager::validTime;
    const bool onDesk = save != nullptr && FindIn(save->gameData.deskEvidence, evidence.id) != nullptr;
    Show(selectButton, pending && !(analysis && valid));
    Show(trashButton, !pending && !analysis);
    Show(viewButton, analysis && valid);
    Show(archiveButton, !pending && valid && onDesk && !analysis);
}

void MediaPlaybackBase::ShowRewardEstimate(Evidence& evidence) {
    const Controller* hub = Hub();
    const SaveManager* save = Save();
    // Every request allows archive evidence, so only the analysis slot's pick leaves it off.
    if (hub == nullptr || save == nullptr || hub->selectQuestItems.empty() || hub->archiveSelectAllowed) {
        SetText(rewardEstimate, "");
        return;
    }
    // One computed number serves as both the money and the XP, so the two halves of the line
    // cannot differ.
    const std::string reward = std::to_string(
        AnalyzeUI::Reward(evidence, hub->analysisRewardMultiplier, save->HasBonusType(evidence)));
    SetText(rewardEstimate, "Reward: $" + reward + " + " + reward + "XP");
}

void MediaPlaybackBase::SetTimers() {
    SaveManager* save = Save();
    const Evidence* evidence = LiveEvidence();
    const Message* request = nullptr;
    // Progress needs a valid clock, a record under analysis and a request that still exists; if
    // one is lacking, bar and text are both hidden.
    if (save != nullptr && evidence != nullptr && TimeManager::validTime && InAnalysis(*evidence)) {
        // The lookup answers a blank request, named "", when the analysis's request has gone.
        const Message& found = save->GetMessageFromId(evidence->messageUploadingTo);
        request = found.name.empty() ? nullptr : &found;
    }
    ShowWidget(uploadBar, request != nullptr);
    ShowWidget(uploadTime, request != nullptr);
    if (request == nullptr) {
        return;
    }
    kiln::ui::Slider* bar = uploadBar.get();
    const std::int64_t now = TimeManager::GetTime();
    // Testing for the end first keeps the remaining time below positive and sets the bar to
    // exactly full.
    if (now >= request->timeUploadEnd) {
        if (bar != nullptr) {
            bar->SetValueWithoutNotify(1);
        }
        SetText(uploadTime, "COMPLETE");
        return;
    }
    if (bar != nullptr) {
        // The subtractions are done on the integer times and only the small differences become
        // floats, since large time values would lose precision as floats. With start 100, end 300
        // and now 150 the bar stands at 50 / 200 = 0.25 and the text shows the 150 left.
        bar->SetValueWithoutNotify(static_cast<float>(now - request->timeUploadStart) /
                                   static_cast<float>(request->timeUploadEnd - request->timeUploadStart));
    }
    SetText(uploadTime, TimeManager::GetTimeStringFromTicks(request->timeUploadEnd - now, false));
}

void MediaPlaybackBase::TrashEvidence() {
    SaveManager* save = Save();
    // A copy of the id keeps the later steps, down to the file deletion, on this item even if
    // myEvidence changes on the way.
    const std::string id = myEvidence;
    if (save == nullptr || save->GetEvidenceFromId(id) == nullptr) {
        return;
    }
    // Each removal goes by identity, so the live record is looked up again right before it.
    if (const Evidence* onDesk = FindIn(save->gameData.deskEvidence, id)) {
        save->RemoveEvidenceFromDesk(*onDesk);
    }
    if (const Evidence* archived = FindIn(save->gameData.archiveEvidence, id)) {
        save->RemoveEvidenceFromArchive(*archived);
    }
    PlayTrashSound();
    ReturnToPrevious();
    // The save is written before the media files go. A stop between the two then leaves files that
    // no record names, which MediaStore::DeleteOrphans can remove, instead of a saved record whose
    // media are gone.
    save->WriteFileHang();
    MediaStore::Delete(id);
}

void MediaPlaybackBase::ArchiveEvidence() {
    SaveManager* save = Save();
    const std::string id = myEvidence;
    const Evidence* onDesk = save == nullptr ? nullptr : FindIn(save->gameData.deskEvidence, id);
    // Only a desk item has the button; an archived one would be listed twice.
    if (onDesk == nullptr) {
        return;
    }
    GameData& data = save->gameData;
    if (std::cmp_greater_equal(data.archiveEvidence.size(), data.archiveSlots)) {
        // A full archive ends the attempt with the item still on the desk and the screen still
        // open.
        ShowError("ARCHIVE IS FULL");
        return;
    }
    // Adding comes before removing because onDesk points into the desk list and a removal would
    // invalidate it. The media files stay where they are: they are named by id, which is the same
    // in both lists.
    save->AddEvidenceToArchive(*onDesk);
    if (const Evidence* again = FindIn(data.deskEvidence, id)) {
        save->RemoveEvidenceFromDesk(*again);
    }
    PlayTrashSound();
    ReturnToPrevious();
    save->WriteFileHang();
}

void MediaPlaybackBase::SelectThisAsEvidence() {
    Controller* hub = Hub();
    MainUI* phone = mainScript.get();
    SaveManager* save = Save();
    const Evidence* evidence = LiveEvidence();
    if (hub == nullptr || phone == nullptr || save == nullptr || evidence == nullptr) {
        return;
    }
    const std::int32_t slot = hub->currentEvidenceAdd;
    // The slot is signed and the size is not, so std::cmp_greater_equal compares their true values
    // without converting the slot.
    if (slot < 0 || std::cmp_greater_equal(slot, hub->selectedEvidences.size())) {
        return;
    }
    // An analysis needs the internet unless an advert was watched ahead; a request's pick never asks.
    if (!hub->archiveSelectAllowed) {
        const auto* reachability = engine().FindService<kiln::Reachability>();
        const bool online = reachability != nullptr && reachability->online();
        // A watched-ahead advert is only checked for here; the count is not lowered.
        if (!online && save->gameData.prewatchedAds <= 0) {
            ShowError("NO INTERNET");
            return;
        }
    }
    hub->selectedEvidences[static_cast<std::size_t>(slot)] = evidence->id;
    phone->currentMenu = hub->archiveSelectAllowed ? "messages" : "analyze";
    phone->prevMenu = "default";
    // Clearing the list ends the pick, so ShowButtons will offer trash and archive again the next
    // time a screen opens.
    hub->selectQuestItems.clear();
}

void MediaPlaybackBase::ViewEvidence() {
    if (MainUI* phone = mainScript.get()) {
        phone->prevMenu = "stash";
        phone->currentMenu = "analyze";
    }
}

void MediaPlaybackBase::ReleasePicture(const kiln::Ref<kiln::ui::Image>& image,
                                       kiln::Ref<kiln::Sprite>& sprite, kiln::Ref<kiln::Texture2D>& texture) {
    kiln::ui::Image* shown = image.get();
    // The image is cleared only while it still shows this sprite; if a placeholder or another
    // picture has taken its place, that one stays.
    if (shown != nullptr && sprite && shown->sprite() == sprite) {
        shown->SetSprite(nullptr);
    }
    // The sprite is destroyed before the texture it was made from, and both references are then
    // cleared so that a second call finds nothing to destroy.
    if (kiln::Sprite* made = sprite.get()) {
        engine().Destroy(*made);
    }
    if (kiln::Texture2D* made = texture.get()) {
        engine().Destroy(*made);
    }
    sprite = nullptr;
    texture = nullptr;
}

Evidence* MediaPlaybackBase::LiveEvidence() {
    SaveManager* save = Save();
    return save == nullptr || myEvidence.empty() ? nullptr : save->GetEvidenceFromId(myEvidence);
}

SaveManager* MediaPlaybackBase::Save() {
    return FindSaveManager(engine(), saveScript);
}

// The hub is reached through the phone, so a null result can mean that either of them is absent.
Controller* MediaPlaybackBase::Hub() {
    const MainUI* phone = mainScript.get();
    return phone == nullptr ? nullptr : phone->controlScript.get();
}

void MediaPlaybackBase::FitImage(kiln::GameObject& image, const Evidence* evidence, bool isPlaceholder) {
    const glm::vec2 scale = MediaStore::FitScale(evidence, isPlaceholder);
    image.transform().SetLocalScale({scale.x, scale.y, 0});
}

void MediaPlaybackBase::ReturnToPrevious() {
    if (MainUI* phone = mainScript.get()) {
        // The order matters: prevMenu has to be read before it is reset to "default".
        phone->currentMenu = phone->prevMenu;
        phone->prevMenu = "default";
    }
}

void MediaPlaybackBase::PlayTrashSound() {
    SoundEffect::SpawnAtMainCamera(engine(), trashSound, transform().rotation());
}

void MediaPlaybackBase::ShowError(const std::string& text) {
    const Controller* hub = Hub();
    // The banner overlay hangs off the hub; without it the message goes to the log, so it is not
    // lost.
    NotificationsOverlay* banners = hub == nullptr ? nullptr : hub->popupScript.get();
    if (banners == nullptr) {
        engine().log().Warning("MediaPlaybackBase: no banner overlay to show \"{}\"", text);
        return;
    }
    banners->DisplayError(text);
}

}  // namespace wispdeck
