/*
 * Handles one shop row's press and its advert label. A press either shows the item through ShopUI
 * or switches ShopUI to another page, and is ignored while an item view is up.
 */
#include "phone/ShopButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "phone/ButtonBlocker.h"
#include "phone/ShopUI.h"
#include "phone/Tutorial.h"
#include "scene/SoundEffect.h"

namespace wispdeck {

void ShopButton::Start() {
    if (ButtonBlocker* blocker = blockerScript.get()) {
        // Uses the item's id, so `item` must be filled before Start runs.
        blocker->myAction = "shop" + item.id;
    }
}

void ShopButton::Update() {
    if (!item.ad) {
        return;
    }
    if (kiln::ui::Text* title = titleText.get()) {
        title->SetText(item.text);
    }
    if (kiln::ui::Text* price = priceText.get()) {
        price->SetText("WATCH AD");
    }
}

void ShopButton::ButtonPress() {
    ShopUI* shop = shopScript.get();
    if (shop == nullptr || shop->ItemViewShown()) {
        return;
    }
    Tutorial::AdvanceTutorial();
    SoundEffect::SpawnAtMainCamera(engine(), clickSound, transform().rotation());
    if (item.price != -1 || item.ad) {
        shop->OpenItemView(item);
        return;
    }
    // OpenShopPage filters by `page`, so it is set first. The call also destroys the current rows,
    // this one included, so nothing should follow it here.
    shop->page = item.id;
    shop->OpenShopPage();
}

}  // namespace wispdeck
