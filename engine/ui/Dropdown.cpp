/*
 * Holds a list of options and a chosen index, and builds the open list out of ordinary interface
 * objects. Changes of value go through Set, which clamps, refreshes the caption and then tells the
 * listeners; ClearOptions resets the index directly. Show creates a blocker under the root canvas
 * and a list under the drop-down, whose items call back into Choose or Hide. The two references to
 * those objects are the open state, and Hide destroys the objects and clears both.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace kiln::ui {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    // Clamps the old index to the new options without running the listeners: index 5 with three
    // options left becomes 2.
    Set(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options_.push_back({text, nullptr});
    }
    // The index stays as it was. It is 0 while there are no options, so the first text added to an
    // empty drop-down becomes its caption.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Ref<Text> text) {
    caption_ = std::move(text);
    RefreshShownValue();
}

void Dropdown::SetListColors(Color list, Color item, Color chosenItem, Color itemText) {
    listColor_ = list;
    itemColor_ = item;
    chosenColor_ = chosenItem;
    itemTextColor_ = itemText;
}

void Dropdown::RefreshShownValue() {
    Text* caption = caption_.get();
    if (caption == nullptr) {
        return;
    }
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
    caption->SetText(valid ? options_[static_cast<std::size_t>(value_)].text : std::string());
}

void Dropdown::Set(int value, bool notify) {
    const int count = static_cast<int>(options_.size());
    const int clamped = count == 0 ? 0 : std::clamp(value, 0, count - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    // The value and caption are already updated here, so a listener that reads them sees the new
    // choice. Before the drop-down is attached, changes are stored silently.
    if (changed && notify && attached()) {
        onValueChanged_.Invoke(*this, value_);
    }
}

void Dropdown::Choose(int index) {
    // The listeners run while the list is still open; choosing the current option again runs none
    // but still closes it.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& /*event*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under the drop-down, so it would stay and catch
    // taps if it were not removed here.
    Hide();
}

GameObject& Dropdown::MakeChild(const std::string& name, Transform& parent) {
    GameObject& object = engine().CreateUiObject(name);
    // Cameras pick world-space canvases by layer, so the new objects take the drop-down's own.
    object.SetLayer(gameObject().layer());
    object.transform().SetParent(&parent, false);
    return object;
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) {
        return;
    }
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (own == nullptr) {
        log().Error("Dropdown \"{}\": needs a rect transform to open its list", gameObject().name());
        return;
    }
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        log().Error("Dropdown \"{}\": is under no canvas, so its list cannot open", gameObject().name());
        return;
    }
    Canvas& root = canvas->rootCanvas();
    const Text* caption = caption_.get();

    // Under the list, a screen-wide catcher for taps that miss it.
    GameObject& blocker = MakeChild("Blocker", root.transform());
    auto& blockerRect = dynamic_cast<RectTransform&>(blocker.transform());
    blockerRect.SetAnchors({0, 0}, {1, 1});
    blockerRect.SetSizeDelta({0, 0});
    blockerRect.SetAnchoredPosition({0, 0});
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    // One below the list's order: the blocker lies over canvases with lower orders, and the rows
    // stay on top of it.
    blockerCanvas.SetSortingOrder(kListSortingOrder - 1);
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<DropdownItem>().Bind(*this, -1);
    blocker_ = blocker;

    const float height = itemHeight_ * static_cast<float>(options_.size());
    // Below the drop-down when the list fits on the screen there, else above it.
    bool above = false;
    Rect onScreen;
    if (UiSystem::ScreenRectOf(*own, onScreen) && root.renderMode() == RenderMode::ScreenSpaceOverlay) {
        // The list's height is in canvas units and the rectangle in pixels, hence the scale. Four
        // items of 80 units at scale 1.5 need 480 pixels; with the drop-down's lower edge at 300
        // that leaves -180, so the list opens above. In a world-space canvas it opens below.
        above = onScreen.y - height * root.scaleFactor() < 0;
    }
    GameObject& list = MakeChild("Dropdown List", transform());
    auto& listRect = dynamic_cast<RectTransform&>(list.transform());
    // Anchors and pivot meet at one edge: below, the list's top hangs from the drop-down's bottom;
    // above, its bottom stands on the drop-down's top. The horizontal anchors give it the
    // drop-down's width.
    listRect.SetAnchors({0, above ? 1.0f : 0.0f}, {1, above ? 1.0f : 0.0f});
    listRect.SetPivot({0.5f, above ? 0.0f : 1.0f});
    listRect.SetAnchoredPosition({0, 0});
    listRect.SetSizeDelta({0, height});
    auto& listCanvas = list.AddComponent<Canvas>();
    listCanvas.SetOverrideSorting(true);
    listCanvas.SetSortingOrder(kListSortingOrder);
    auto& background = list.AddComponent<Image>();
    background.SetColor(listColor_);
    if (listSprite_) {
        background.SetSprite(listSprite_);
        background.SetType(ImageType::Sliced);
    }
    list_ = list;

    // Rows copy the options as they are now; later changes to the options do not alter an open
    // list.
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = MakeChild("Item " + std::to_string(i) + ": " + options_[i].text, listRect);
        auto& itemRect = dynamic_cast<RectTransform&>(item.transform());
        itemRect.SetAnchors({0, 1}, {1, 1});
        itemRect.SetPivot({0.5f, 1});
        // Measured down from the list's top edge: with items of 80 units, row 2 starts at -160.
        itemRect.SetAnchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
        itemRect.SetSizeDelta({0, itemHeight_});
        item.AddComponent<Image>().SetColor(static_cast<int>(i) == value_ ? chosenColor_ : itemColor_);
        item.AddComponent<DropdownItem>().Bind(*this, static_cast<int>(i));

        GameObject& label = MakeChild("Item Label", itemRect);
        auto& labelRect = dynamic_cast<RectTransform&>(label.transform());
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetOffsetMin({20, 0});
        labelRect.SetOffsetMax({-20, 0});
        auto& text = label.AddComponent<Text>();
        text.SetText(options_[i].text);
        // The label lets touches through, so a tap on the text hits the row's image.
        text.SetRaycastTarget(false);
        text.SetColor(itemTextColor_);
        text.SetFontSize(itemFontSize_);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        if (caption != nullptr) {
            text.SetFont(caption->font());
        }
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) {
        engine().Destroy(*list);
    }
    if (GameObject* blocker = blocker_.get()) {
        engine().Destroy(*blocker);
    }
    // Cleared at once, so IsExpanded is false as soon as Hide returns. Calling Hide on a closed
    // list does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace kiln::ui
