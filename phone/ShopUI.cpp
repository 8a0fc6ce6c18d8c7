/*
 * Runs the shop: it loads the catalogue once, builds the rows of the current page and handles the
 * item view and purchases. OpenShopPage filters `shopItems` by `page` and rebuilds the rows; a
 * row's ShopButton then either sets another page or calls OpenItemView. That stores the entry in
 * `itemViewing`, which Update and PurchaseItem rely on until CloseItemView clears it. Money,
 * purchases and daily counters live in the save manager's game data, so a change there needs a
 * rebuild to show in the rows.
 */
#include "phone/ShopUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone/NotificationsOverlay.h"
#include "phone/ShopButton.h"
#include "phone/ShopCatalog.h"
#include "phone/ShopRow.h"
#include "phone/Tutorial.h"
#include "scene/ActiveSwitch.h"
#include "scene/SoundEffect.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

constexpr const char* kFreeTicket = "freeticket";
constexpr int kMostTickets = 4;  // a free ticket is refused once more than this many are held
constexpr float kRowWidth = 600;

void SetText(const kiln::Ref<kiln::ui::Text>& text, const std::string& value) {
    if (kiln::ui::Text* live = text.get()) {
        live->SetText(value);
    }
}

// The type picks the page. The free ticket disappears once one was claimed today, but stays listed
// when there is no save data to ask. Outside the categories, an entry with price -1 that is not an
// advert is left out.
bool Listed(const ShopItem& item, const std::string& page, const GameData* data) {
    if (item.type != page) {
        return false;
    }
    if (item.id == kFreeTicket && data != nullptr && data->ticketsClaimedToday != 0) {
        return false;
    }
    return item.id == "category" || item.type == "category" || item.price != -1 || item.ad;
}

}  // namespace

void ShopUI::Awake() {
    SaveManager* save = Save();
    if (save == nullptr) {
        log().Error("ShopUI: no SaveManager on \"GameManager\"; the shop is empty");
        return;
    }
    shopItems = ShopCatalog::Parse(save->shopCatalogJson, log(), "ShopUI").Items();
}

void ShopUI::OnEnable() {
    // The page is set before the rows are built, so each enable starts at the categories, whatever
    // page was open before.
    page = "category";
    OpenShopPage();
    SetActive(itemView, false);
}

void ShopUI::Update() {
    if (!itemViewing || !itemViewing->ad || !ItemViewShown()) {
        return;
    }
    SaveManager* save = Save();
    const std::int64_t claimed = save == nullptr ? 0 : save->gameData.timeClaimedToday;
    // Claimed time is counted in whole units of kAdvertTicks, so a started unit does not yet lower
    // the number. Nothing claimed, or a negative value, shows the full allowance.
    const std::int64_t left = claimed > 0 ? kAdvertsPerDay - claimed / kAdvertTicks : kAdvertsPerDay;
    SetText(itemViewDescription, itemViewing->description + "\n[LEFT TODAY:" + std::to_string(left) + "/" +
                                     std::to_string(kAdvertsPerDay) + "]");
}

SaveManager* ShopUI::Save() {
    return FindSaveManager(engine(), saveScript);
}

// Without a valid time nothing is reset, as the day could not be told.
void ShopUI::ResetDailyCounters(GameData& data) {
    if (!TimeManager::validTime) {
        return;
    }
    // Whole days since the clock's zero, so the counters reset when the day number rises and not a
    // day's length after the last visit. A clock set back gives a smaller number and resets
    // nothing.
    const std::int64_t day = TimeManager::GetTime() / kDayTicks;
    if (data.prevDayPlayed >= day) {
        return;
    }
    data.prevDayPlayed = day;
    data.ticketsClaimedToday = 0;
    data.timeClaimedToday = 0;
}

// The daily reset comes first because Listed reads today's ticket count; done later, the free
// ticket would still be missing on a new day.
void ShopUI::OpenShopPage() {
    SaveManager* save = Save();
    if (save != nullptr) {
        ResetDailyCounters(save->gameData);
    }
    kiln::GameObject* parent = content.get();
    if (parent == nullptr) {
        log().Warning("ShopUI: no content to put the rows of \"{}\" in", page);
        return;
    }
    for (kiln::Transform* child : parent->transform().children()) {
        engine().Destroy(child->gameObject());
    }
    int rows = 0;
    for (const ShopItem& item : shopItems) {
        if (Listed(item, page, save == nullptr ? nullptr : &save->gameData)) {
            MakeRow(item);
            ++rows;
        }
    }
    if (kiln::RectTransform* rect = contentRect.get()) {
        // The scrolled area grows with the list, 110 for each row plus 100: three rows give a
        // height of 430.
        rect->SetSizeDelta({kRowWidth, 100.0f + static_cast<float>(rows) * 110.0f});
    }
}

// A price of 50 with level -1 and no required item gives "Price: 50"; with level 3 not yet reached
// it gives "Price: 50 [LOCKED]". Being bought outranks both.
std::string ShopUI::PriceLine(const ShopItem& item, bool bought, bool met) {
    if (bought) {
        return "BOUGHT";
    }
    const std::string price = "Price: " + std::to_string(item.price);
    if (item.requiredLevel == -1 && item.requiredId.empty()) {
        return item.price <= 0 ? "Price: FREE" : price;
    }
    return price + (met ? " [UNLOCKED]" : " [LOCKED]");
}

// A negative price leaves out the price part, and an entry without requirements ends after it.
// With level 3 and item "x" the second part reads "Needs:(level:3,item:x)"; the comma appears just
// when both are present.
std::string ShopUI::RequirementLine(const ShopItem& item, int money, bool met) {
    std::string line;
    if (item.price >= 0) {
        line = std::string(money < item.price ? "<color=#800000>" : "<color=#000000>") +
               "Price: " + (item.price == 0 ? std::string("FREE") : std::to_string(item.price)) + "</color>";
    }
    if (item.requiredLevel <= 0 && item.requiredId.empty()) {
        return line;
    }
    const bool level = item.requiredLevel >= 1;
    line += met ? "<color=#000000>" : "<color=#800000>";
    line += "\nNeeds:(";
    if (level) {
        line += "level:" + std::to_string(item.requiredLevel);
    }
    if (level && !item.requiredId.empty()) {
        line += ",";
    }
    if (!item.requiredId.empty()) {
        line += "item:" + item.requiredId;
    }
    return line + ")";
}

// Without a save manager there is no level or purchase to check, so just entries without
// requirements pass.
bool ShopUI::RequirementMet(const ShopItem& item) {
    SaveManager* save = Save();
    if (save == nullptr) {
        return item.requiredId.empty() && item.requiredLevel <= 0;
    }
    return save->GetPlayerLevel() >= item.requiredLevel &&
           (item.requiredId.empty() || save->CheckIfBought(item.requiredId));
}

kiln::Ref<kiln::Sprite> ShopUI::Icon(std::int32_t index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. A null result
    // makes the callers hide the picture.
    if (index < 0 || static_cast<std::size_t>(index) >= shopIcons.size()) {
        return nullptr;
    }
    return shopIcons[static_cast<std::size_t>(index)];
}

// Uses `content` unchecked; OpenShopPage has tested it before calling.
void ShopUI::MakeRow(const ShopItem& item) {
    ShopRow row = ShopRow::Make(*content, "ShopButton", uiSprite, whiteFont, true);
    auto& script = row.panel->AddComponent<ShopButton>();
    script.item = item;
    script.shopScript = *this;
    script.titleText = row.titleText;
    script.priceText = row.priceText;
    script.iconLeft = row.iconLeft;
    script.iconRight = row.iconRight;
    script.button = row.button;
    script.blockerScript = row.blockerScript;
    script.clickSound = clickSound;
    // The listener holds a Ref and checks it at each press, so a press that outlives the row's
    // script does nothing.
    row.button->onClick().AddPersistentListener([target = kiln::Ref<ShopButton>(script)] {
        if (ShopButton* live = target.get()) {
            live->ButtonPress();
        }
    });

    kiln::ui::Text& title = *row.titleText;
    title.SetText(item.text);
    ShopRow::PlaceTitle(title);
    // The same test as in ShopButton::ButtonPress: entries that open a view get a price line,
    // those that open a page get a centred title.
    if (item.price != -1 || item.ad) {
        SaveManager* save = Save();
        const bool bought = save != nullptr && save->CheckIfBought(item.id);
        row.priceText->SetText(PriceLine(item, bought, RequirementMet(item)));
    } else {
        row.priceText->SetText("");
        ShopRow::CentreTitle(title);
    }
    const kiln::Ref<kiln::Sprite> icon = Icon(item.icon);
    ShopRow::ShowIcons(row, icon, icon);
}

bool ShopUI::ItemViewShown() const {
    const kiln::GameObject* view = itemView.get();
    return view != nullptr && view->activeSelf();
}

// Copies the entry, so the view does not depend on the row or list it came from. All three state
// panels are hidden first, because just one of them is shown again below.
void ShopUI::OpenItemView(const ShopItem& item) {
    SetActive(itemViewBuy, false);
    SetActive(itemViewBought, false);
    SetActive(itemViewUnable, false);
    itemViewing = item;
    if (kiln::ui::Image* image = itemViewImage.get()) {
        image->SetSprite(Icon(item.icon));
        image->SetEnabled(static_cast<bool>(image->sprite()));
    }
    SetText(itemViewTitle, item.text);
    SetText(itemViewDescription, item.description);
    SaveManager* save = Save();
    const int money = save == nullptr ? 0 : save->gameData.money;
    const bool met = RequirementMet(item);
    SetText(itemViewRequirement, RequirementLine(item, money, met));
    SetText(buyButtonText, item.ad ? "WATCH AD" : (item.price != 0 ? "PURCHASE" : "FREE"));
    if (save != nullptr && save->CheckIfBought(item.id)) {
        SetActive(itemViewBought, true);
    } else {
        // The two conditions are exact opposites, so one panel shows: with 100 money and a price
        // of 150 it is the unable one, even when the requirements are met.
        SetActive(itemViewBuy, money >= item.price && met);
        SetActive(itemViewUnable, !met || money < item.price);
    }
    SetActive(itemView, true);
}

void ShopUI::ShowError(const std::string& text) {
    if (auto* overlay = engine().FindObjectOfType<NotificationsOverlay>()) {
        overlay->DisplayError(text);
        return;
    }
    log().Warning("ShopUI: no banner to show \"{}\" on", text);
}

void ShopUI::PurchaseItem() {
    // Advert entries are not paid for with money, so they are turned away here.
    if (!itemViewing || itemViewing->ad) {
        return;
    }
    SaveManager* save = Save();
    if (save == nullptr) {
        log().Warning("ShopUI: no SaveManager to buy \"{}\" with", itemViewing->id);
        return;
    }
    const ShopItem item = *itemViewing;
    GameData& data = save->gameData;
    if (data.money < item.price) {
        ShowError("NOT ENOUGH MONEY");
        save->WriteFile();
        return;
    }
    Tutorial::AdvanceTutorial();
    data.money -= item.price;
    if (item.id == kFreeTicket) {
        if (data.skipTickets > kMostTickets) {
            ShowError("YOU HAVE TOO MANY TICKETS");
            save->WriteFile();
            return;
        }
        data.skipTickets += 1;
        data.ticketsClaimedToday += 1;
    } else {
        data.purchasedShopItems.push_back(item.id);
    }
    // The rows are rebuilt after the game data has changed, so the bought item's row reads BOUGHT
    // and a claimed free ticket drops out. Closing also plays the close sound, so a purchase
    // starts both sounds.
    CloseItemView();
    OpenShopPage();
    SoundEffect::SpawnAtMainCamera(engine(), purchaseSound, transform().rotation());
    save->WriteFile();
}

void ShopUI::CloseItemView() {
    itemViewing.reset();
    SetActive(itemView, false);
    SoundEffect::SpawnAtMainCamera(engine(), closeSound, transform().rotation());
}

}  // namespace wispdeck
