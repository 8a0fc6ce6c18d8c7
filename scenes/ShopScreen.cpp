/*
 * Builds the shop screen: a list for the catalogue's rows and, over the same ShopUI, a hidden item
 * view for a single entry. This code only creates the objects and fills ShopUI's fields with them,
 * its icons and its sounds; no rows are made here. Presses in the item view go back to ShopUI
 * through Bound, while the screen's own close control goes straight to MainUI.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "phone/MainUI.h"
#include "phone/PrewatchedBubble.h"
#include "phone/ShopUI.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/RowList.h"
#include "scenes/ShopArt.h"
#include "scenes/ShopScreens.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

// The item view is a sheet of paper: its texts and the catalogue's colour tags are dark.
constexpr kiln::Color kPaper{0.95f, 0.93f, 0.88f, 1};
constexpr kiln::Color kInk{0, 0, 0, 1};
// The middle of the parent's top edge. Offsets from it point down when y is negative.
constexpr glm::vec2 kTop{0.5f, 1};

// A dark label that starts empty. Rich text is switched on so that tags such as the
// <color=#800000> below work as markup and are not printed.
kiln::ui::Text& Ink(kiln::GameObject& view, std::string name, const Place& place, int size) {
    kiln::ui::Text& text = Label(view, std::move(name), "", place, size);
    text.SetColor(kInk);
    text.SetSupportRichText(true);
    return text;
}

// The view is 1500 high. From its top edge the picture covers 80 to 380, the title 405 to 515, the
// requirement 535 to 685, the description 700 to 1100, the hint 1115 to 1245 and the purchase
// button 1255 to 1405. Only 10 units part the last two, so making one taller means moving its
// neighbours.
void BuildItemView(kiln::GameObject& screen, ShopUI& shop) {
    kiln::GameObject& view = Panel(screen, "ItemView", At({540, 1150}, {920, 1500}), kPaper);
    view.SetActive(false);
    shop.itemView = view;
    kiln::GameObject& picture = Rect(view, "ItemImage", Anchored(kTop, {0, -230}, {300, 300}));
    auto& image = picture.AddComponent<kiln::ui::Image>();
    // Fits a sprite that is not square inside the 300 by 300 box without stretching it.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    shop.itemViewImage = image;
    kiln::ui::Text& title = Ink(view, "ItemTitle", Anchored(kTop, {0, -460}, {820, 110}), 64);
    title.SetBold(true);
    shop.itemViewTitle = title;
    shop.itemViewRequirement = Ink(view, "ItemRequirement", Anchored(kTop, {0, -610}, {820, 150}), 44);
    shop.itemViewDescription = Ink(view, "ItemDescription", Anchored(kTop, {0, -900}, {820, 400}), 40);
    // Between the description and the purchase button: whether an advert will play or be skipped.
    kiln::ui::Text& hint = Ink(view, "PrewatchHint", Anchored(kTop, {0, -1180}, {820, 130}), 30);
    auto& bubble = hint.gameObject().AddComponent<PrewatchedBubble>();
    bubble.myLegText = hint;
    bubble.alwaysShow = true;

    // The button, "BOUGHT" and "CANNOT BUY" share this one rectangle and none is hidden here, so
    // ShopUI gets all three objects to choose between them.
    const Place buyPlace = Anchored({0.5f, 0}, {0, 170}, {520, 150});
    kiln::ui::Button& buy = PushButton(view, "buy", "PURCHASE", buyPlace, Bound(shop, &ShopUI::PurchaseItem));
    // The purchase reports its own tutorial step, and only when it goes through.
    Gate(buy, "buy", GatePress::EnablesOnly);
    shop.itemViewBuy = buy.gameObject();
    shop.buyButtonText = LabelOf(buy);
    kiln::ui::Text& bought = Ink(view, "Bought", buyPlace, 56);
    bought.SetText("BOUGHT");
    shop.itemViewBought = bought.gameObject();
    kiln::ui::Text& unable = Ink(view, "Unable", buyPlace, 48);
    unable.SetText("<color=#800000>CANNOT BUY</color>");
    shop.itemViewUnable = unable.gameObject();
    CloseControl(view, Bound(shop, &ShopUI::CloseItemView));
}

}  // namespace

kiln::GameObject& BuildShopScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& screen = Screen(parent, "shop", kPanelColor);
    auto& shop = screen.AddComponent<ShopUI>();
    Title(screen, "SHOP");
    // The press holds a copy of the Ref and looks MainUI up each time, so it does nothing once the
    // phone is gone.
    CloseControl(screen, [phone = refs.mainUI] {
        if (MainUI* shown = phone.get()) {
            shown->Close();
        }
    });
    kiln::GameObject& content = RowList(screen, At({540, 1060}, {1000, 1700}));
    shop.content = content;
    shop.contentRect = RectOf(content);

    ShopArt art = ShopArt::Load(engine);
    // The local art is not needed afterwards, so its list is moved; the skin icons and checkboxes
    // go unused here.
    shop.shopIcons = std::move(art.shopIcons);
    shop.uiSprite = art.uiSprite;
    // These three names are in the table that RegisterSoundTemplates registers.
    shop.clickSound = engine.GetTemplate(SoundTemplates::kClick);
    shop.purchaseSound = engine.GetTemplate(SoundTemplates::kPurchase);
    shop.closeSound = engine.GetTemplate(SoundTemplates::kClose);
    BuildItemView(screen, shop);
    return screen;
}

}  // namespace wispdeck
