/*
 * Builds the objects of one list row in code: a background panel that takes the press, texts and
 * pictures laid over it, and a button with its blocker. Make returns references to the parts,
 * which the caller then fills and wires up. PlaceTitle, CentreTitle and ShowIcons adjust a
 * finished row to its entry.
 */
#include "phone/ShopRow.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone/ButtonBlocker.h"

namespace wispdeck {

namespace {

constexpr kiln::Color kBlack{0, 0, 0, 1};
constexpr kiln::Color kWhite{1, 1, 1, 1};
constexpr glm::vec2 kIconSize{100, 100};

// The reference cast throws std::bad_cast for an object whose transform is not a RectTransform, so
// this is for UI objects such as those Child makes.
kiln::RectTransform& RectOf(kiln::GameObject& object) {
    return dynamic_cast<kiln::RectTransform&>(object.transform());
}

kiln::GameObject& Child(kiln::GameObject& parent, std::string name) {
    kiln::GameObject& object = parent.engine().CreateUiObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

// A text stretched over the row between two offsets.
kiln::ui::Text& RowText(kiln::GameObject& panel, std::string name, const kiln::Ref<kiln::ui::Font>& font,
                        glm::vec2 offsetMin, glm::vec2 offsetMax) {
    kiln::GameObject& object = Child(panel, std::move(name));
    kiln::RectTransform& rect = RectOf(object);
    // With the anchors on opposite corners the text grows with the row, and the offsets are
    // margins: a minimum of {90, 50} keeps 90 from the left and 50 from the bottom, a maximum of
    // {-90, 0} keeps 90 from the right and reaches the top.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    auto& text = object.AddComponent<kiln::ui::Text>();
    text.SetFont(font);
    text.SetColor(kBlack);
    text.SetAlignment(kiln::TextAnchor::MiddleCenter);
    text.SetFontSize(10);
    // Best fit picks the size between 1 and 40 to suit the space, so a long title shrinks instead
    // of spilling over the pictures.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(1);
    text.SetResizeTextMaxSize(40);
    // Texts and pictures ignore the pointer so that a press on them reaches the panel's button.
    text.SetRaycastTarget(false);
    return text;
}

kiln::ui::Image& Icon(kiln::GameObject& panel, std::string name, float x) {
    kiln::GameObject& object = Child(panel, std::move(name));
    kiln::RectTransform& rect = RectOf(object);
    // Anchored to the row's middle, so `x` is the distance from there: at -200 a picture 100 wide
    // covers -250 to -150.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kIconSize);
    rect.SetAnchoredPosition({x, 0});
    auto& image = object.AddComponent<kiln::ui::Image>();
    image.SetColor(kWhite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

ShopRow ShopRow::Make(kiln::GameObject& content, std::string name, const kiln::Ref<kiln::Sprite>& background,
                      const kiln::Ref<kiln::ui::Font>& font, bool withPrice) {
    ShopRow row;
    kiln::GameObject& panel = Child(content, std::move(name));
    row.panel = panel;
    auto& image = panel.AddComponent<kiln::ui::Image>();
    image.SetSprite(background);
    image.SetType(kiln::ui::ImageType::Sliced);
    image.SetColor(kWhite);
    // The background is the row's one pointer target; without it the button would get no presses.
    image.SetRaycastTarget(true);
    auto& button = panel.AddComponent<kiln::ui::Button>();
    button.SetTransition(kiln::ui::Selectable::Transition::ColorTint);
    // A local copy of the colours, which has no effect until it is handed back with SetColors.
    kiln::ui::ColorBlock colors = button.colors();
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    row.button = button;

    kiln::ui::Text& title = RowText(panel, "TitleText", font, {90, 50}, {-90, 0});
    title.SetText("");
    row.titleText = title;
    if (withPrice) {
        // Its space ends 50 below the row's top and starts 10 above the bottom, leaving the upper
        // part to the title.
        row.priceText = RowText(panel, "Requirements", font, {90, 10}, {-90, -50});
    }
    row.iconLeft = Icon(panel, "Image", -200);
    row.iconRight = Icon(panel, "Image (1)", 200);

    // Added after the button because it needs the reference to the button it gates.
    auto& blocker = panel.AddComponent<ButtonBlocker>();
    blocker.myButton = button;
    blocker.defaultState = true;
    row.blockerScript = blocker;
    return row;
}

// Repeats the offsets Make gives the title, so the two must change together. The row needs this
// call to get its bold, underlined look.
void ShopRow::PlaceTitle(kiln::ui::Text& title) {
    title.SetBold(true);
    title.SetUnderline(true);
    title.SetAlignment(kiln::TextAnchor::MiddleCenter);
    kiln::RectTransform& rect = RectOf(title.gameObject());
    rect.SetOffsetMin({90, 50});
    rect.SetOffsetMax({-90, 0});
}

// Undoes just the underline and the raised lower edge; bold and alignment stay as PlaceTitle set
// them, so it is called after that.
void ShopRow::CentreTitle(kiln::ui::Text& title) {
    title.SetUnderline(false);
    kiln::RectTransform& rect = RectOf(title.gameObject());
    rect.SetOffsetMin({90, 0});
    rect.SetOffsetMax({-90, 0});
}

// Expects a row from Make, as both pictures are used without a null check. When they are hidden,
// their former sprites stay in place.
void ShopRow::ShowIcons(ShopRow& row, const kiln::Ref<kiln::Sprite>& left,
                        const kiln::Ref<kiln::Sprite>& right) {
    const bool shown = static_cast<bool>(left);
    row.iconLeft->gameObject().SetActive(shown);
    row.iconRight->gameObject().SetActive(shown);
    if (!shown) {
        return;
    }
    row.iconLeft->SetSprite(left);
    row.iconRight->SetSprite(right);
}

}  // namespace wispdeck
