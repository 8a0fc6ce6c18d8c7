/*
 * Fills the stash screen with tiles for the save's desk and archive lists. Whenever the screen is
 * enabled, Rebuild destroys the old tiles, makes new ones and updates content heights, counts and
 * colours. The hub's selectQuestItems switches between browsing and picking: while it is empty
 * every tile is selectable, whatever the allowed flags say; otherwise Selectable decides tile by
 * tile. MakeTile hands the result to the tile, which applies it in its own Start.
 */
#include "evidence/StashUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "evidence/Evidence.h"
#include "evidence/StashEvidenceButton.h"
#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "state/FindSaveManager.h"
#include "state/Message.h"
#include "state/SaveManager.h"

namespace wispdeck {

void StashUI::Start() {
    // Rebuild repeats this lookup, so it does not depend on Start having run before OnEnable.
    FindSaveManager(engine(), saveScript);
}

void StashUI::OnEnable() {
    Rebuild();
}

bool StashUI::Selectable(SaveManager& save, const Controller& hub, const Evidence& evidence, bool allowed,
                         kiln::Log& log) {
    if (hub.selectQuestItems.empty()) {
        return true;
    }
    // One matching quest item is enough: with two items asked for, evidence that fits just the
    // second one passes.
    const bool fits = std::any_of(hub.selectQuestItems.begin(), hub.selectQuestItems.end(),
                                  [&](const QuestItem& item) { return evidence.SatisfiesQuest(item, log); });
    if (!fits || !allowed) {
        return false;
    }
    // An id alone does not refuse the tile: its message must also come back with a name, so a
    // leftover id that yields a nameless message has no effect.
    if (!evidence.messageUploadingTo.empty() &&
        !save.GetMessageFromId(evidence.messageUploadingTo).name.empty()) {
        return false;  // under an analysis
    }
    const auto& picked = hub.selectedEvidences;
    return std::find(picked.begin(), picked.end(), evidence.id) == picked.end();
}

float StashUI::ContentHeight(std::size_t tiles, std::size_t perRow, float rowHeight) {
    // Zero tiles must stop here, as tiles - 1 would wrap round to a huge unsigned value; a zero
    // perRow would divide by zero.
    if (tiles == 0 || perRow == 0) {
        return 0;
    }
    // Integer division rounds the rows up: with 4 per row, 4 tiles give 3 / 4 = 0 extra rows, and
    // 5 tiles give 4 / 4 = 1, so two row heights.
    return rowHeight + static_cast<float>((tiles - 1) / perRow) * rowHeight;
}

void StashUI::Rebuild() {
    const MainUI* shell = uiScript.get();
    const Controller* hub = shell == nullptr ? nullptr : shell->controlScript.get();
    const bool picking = hub != nullptr && !hub->selectQuestItems.empty();
    if (kiln::ui::Text* hint = selectHint.get(); hint != nullptr && !picking) {
        hint->SetText("");
    }
    // Both lists are cleared before the check for a save and a hub, so a failed lookup leaves the
    // stash empty rather than showing old tiles.
    for (const kiln::Ref<kiln::GameObject>& content : {deskContent, stashContent}) {
        if (kiln::GameObject* parent = content.get()) {
            for (kiln::Transform* child : parent->transform().children()) {
                engine().Destroy(child->gameObject());
            }
        }
    }
    SaveManager* save = FindSaveManager(engine(), saveScript);
    if (save == nullptr || hub == nullptr) {
        log().Warning("StashUI: no save or hub; the stash shows nothing");
        return;
    }
    const auto& desk = save->gameData.deskEvidence;
    const auto& archive = save->gameData.archiveEvidence;
    if (kiln::GameObject* content = deskContent.get()) {
        // Tile keys follow the position in the list, not the evidence: the first desk item is
        // stashdesk0, whatever its id.
        for (std::size_t i = 0; i < desk.size(); ++i) {
            MakeTile(*content, "stashdesk" + std::to_string(i), desk[i],
                     Selectable(*save, *hub, desk[i], hub->deskSelectAllowed, log()));
        }
    }
    if (kiln::GameObject* content = stashContent.get()) {
        for (std::size_t j = 0; j < archive.size(); ++j) {
            MakeTile(*content, "stasharchive" + std::to_string(j), archive[j],
                     Selectable(*save, *hub, archive[j], hub->archiveSelectAllowed, log()));
        }
    }
    if (kiln::RectTransform* rect = deskContentRect.get()) {
        rect->SetSizeDelta({kContentWidth, ContentHeight(desk.size(), kDeskPerRow, kDeskRowHeight)});
    }
    if (kiln::RectTransform* rect = stashContentRect.get()) {
        rect->SetSizeDelta({kContentWidth, ContentHeight(archive.size(), kArchivePerRow, kArchiveRowHeight)});
    }
    if (kiln::ui::Text* amount = deskAmount.get()) {
        amount->SetText(std::to_string(desk.size()) + "/" + std::to_string(save->gameData.deskSlots));
    }
    if (kiln::ui::Text* amount = archiveAmount.get()) {
        amount->SetText(std::to_string(archive.size()) + "/" + std::to_string(save->gameData.archiveSlots));
    }
    Paint(picking, hub->deskSelectAllowed, deskLabel.get(), deskPanel.get());
    Paint(picking, hub->archiveSelectAllowed, archiveLabel.get(), archivePanel.get());
}

void StashUI::MakeTile(kiln::GameObject& content, const std::string& key, const Evidence& evidence,
                       bool selectable) {
    if (!evidenceButtonPrefab) {
        log().Warning("StashUI: no tile template; {} is left out", key);
        return;
    }
    kiln::GameObject& made = engine().Instantiate(evidenceButtonPrefab, content.transform());
    // Named by its gate key, so that a script's press can choose the tile.
    made.SetName(key);
    auto* tile = made.GetComponent<StashEvidenceButton>();
    if (tile == nullptr) {
        log().Warning("StashUI: the tile template carries no StashEvidenceButton; {} shows nothing", key);
        return;
    }
    if (ButtonBlocker* gate = tile->myButtonBlock.get()) {
        gate->myAction = key;
    }
    // These are set after Instantiate, so the tile's Start, which reads them for the preview and
    // the greying, has to run later than this. saveScript is not passed on: the tile looks the
    // save up itself.
    tile->myEvidence = evidence.id;
    tile->inputScript = inputScript;
    tile->uiScript = uiScript;
    tile->selectable = selectable;
}

void StashUI::Paint(bool picking, bool allowed, kiln::ui::Image* label, kiln::ui::Image* panel) const {
    // Without a pick the allowed flag has no effect; during one, a false deskSelectAllowed gives
    // the desk its disallow colours.
    const kiln::Color labelColor = !picking  ? labelColorDefault
                                   : allowed ? labelColorAllow
                                             : labelColorDisallow;
    const kiln::Color panelColor = !picking  ? panelColorDefault
                                   : allowed ? panelColorAllow
                                             : panelColorDisallow;
    if (label != nullptr) {
        label->SetColor(labelColor);
    }
    if (panel != nullptr) {
        panel->SetColor(panelColor);
    }
}

}  // namespace wispdeck
