/*
 * Lists the free and bought desk skins as rows and holds the player's choice apart from the game
 * data until a saving exit. Awake parses the catalogue, while each enabling copies the saved skin
 * into selectedDeskSkin and rebuilds the rows. A press on a row changes selectedDeskSkin and
 * rebuilds again, so the tick moves with it. Both saving exits copy the choice into the game data
 * before they write the file; the discarding exit copies nothing, and the next enabling overwrites
 * the abandoned choice.
 */
#include "phone/SkinsUI.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone/MainUI.h"
#include "phone/ShopCatalog.h"
#include "phone/ShopRow.h"
#include "phone/ShopUI.h"
#include "phone/SkinButton.h"
#include "scene/Controller.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"

namespace wispdeck {

void SkinsUI::Awake() {
    SaveManager* save = Save();
    if (save == nullptr) {
        log().Error("SkinsUI: no SaveManager on \"GameManager\"; no skin is offered");
        return;
    }
    shopItems = ShopCatalog::Parse(save->shopCatalogJson, log(), "SkinsUI").Skins();
}

void SkinsUI::OnEnable() {
    DataToSelected();
    OpenSkinPage();
}

SaveManager* SkinsUI::Save() {
    return FindSaveManager(engine(), saveScript);
}

void SkinsUI::DataToSelected() {
    if (SaveManager* save = Save()) {
        selectedDeskSkin = save->gameData.skins.desk;
    }
}

void SkinsUI::SelectedToData() {
    if (SaveManager* save = Save()) {
        save->gameData.skins.desk = selectedDeskSkin;
    }
}

void SkinsUI::OpenSkinPage() {
    SaveManager* save = Save();
    if (save != nullptr) {
        ShopUI::ResetDailyCounters(save->gameData);
    }
    kiln::GameObject* parent = content.get();
    if (parent == nullptr) {
        log().Warning("SkinsUI: no content to put the skins in");
        return;
    }
    for (kiln::Transform* child : parent->transform().children()) {
        engine().Destroy(child->gameObject());
    }
    int rows = 0;
    for (const ShopItem& item : shopItems) {
        // A price below 1 counts as free and passes even without a save; a priced skin needs the
        // save to confirm the purchase.
        const bool offered = item.price < 1 || (save != nullptr && save->CheckIfBought(item.id));
        // An entry whose id is "category" gets no row, even though a price of 0 would let it
        // through as free.
        if (offered && item.id != "category") {
            MakeRow(item);
            ++rows;
        }
    }
    if (kiln::RectTransform* rect = contentRect.get()) {
        // The height follows the rows made, not the catalogue's size: three rows give 430, none
        // gives 100.
        rect->SetSizeDelta({600, 100.0f + static_cast<float>(rows) * 110.0f});
    }
}

void SkinsUI::MakeRow(const ShopItem& item) {
    ShopRow row = ShopRow::Make(*content, "SkinButton", uiSprite, whiteFont, false);
    auto& script = row.panel->AddComponent<SkinButton>();
    script.item = item;
    script.skinsScript = *this;
    script.titleText = row.titleText;
    script.iconLeft = row.iconLeft;
    script.iconRight = row.iconRight;
    script.button = row.button;
    script.blockerScript = row.blockerScript;
    // The listener holds a Ref and looks it up on each press, so a press that arrives after the
    // row is gone does nothing.
    row.button->onClick().AddPersistentListener([target = kiln::Ref<SkinButton>(script)] {
        if (SkinButton* live = target.get()) {
            live->ButtonPress();
        }
    });

    row.titleText->SetText(item.text);
    ShopRow::PlaceTitle(*row.titleText);
    // An icon of -1, or one past the end of the list, yields a null picture instead of an
    // out-of-range read.
    const bool inList = item.icon >= 0 && static_cast<std::size_t>(item.icon) < skinIcons.size();
    const kiln::Ref<kiln::Sprite> picture = inList ? skinIcons[static_cast<std::size_t>(item.icon)] : nullptr;
    ShopRow::ShowIcons(row, picture, item.id == selectedDeskSkin ? checkboxTicked : checkboxUnticked);
}

void SkinsUI::SaveAndReload() {
    SelectedToData();
    if (SaveManager* save = Save()) {
        save->WriteFileHang();
    }
    engine().LoadScene(engine().activeSceneName());
}

void SkinsUI::SaveAndClose() {
    SelectedToData();
    if (SaveManager* save = Save()) {
        save->WriteFileHang();
    }
    ShowDefault();
}

void SkinsUI::DiscardAndClose() {
    ShowDefault();
}

void SkinsUI::ShowDefault() {
    Controller* hub = controlScript.get();
    if (MainUI* phone = hub == nullptr ? nullptr : hub->mainUI.get()) {
        phone->SetCurrentMenu("default");
        return;
    }
    log().Warning("SkinsUI: no phone to go back to \"default\" on");
}

}  // namespace wispdeck
