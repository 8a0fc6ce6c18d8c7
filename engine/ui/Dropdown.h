#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace kiln::ui {

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
};

// A choice among options. A tap opens the option list above everything else (a canvas of its own at
// sorting order 30000, below the drop-down, or above it when there is no room below); a tap on an option
// selects it, runs the listeners when the value changed, and closes the list; a tap anywhere else closes it.
// The caption text shows the chosen option.
class Dropdown : public Selectable {
public:
    static constexpr int kListSortingOrder = 30000;

    const std::vector<DropdownOption>& options() const { return options_; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; the listeners run when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return caption_.get(); }
    void SetCaptionText(Ref<Text> text);
    void RefreshShownValue();

    // The list's look, in canvas units.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { itemHeight_ = height > 1 ? height : 1.0f; }
    int itemFontSize() const { return itemFontSize_; }
    void SetItemFontSize(int size) { itemFontSize_ = size > 0 ? size : 1; }
    void SetListColors(Color list, Color item, Color chosenItem, Color itemText);
    void SetListSprite(Ref<Sprite> sprite) { listSprite_ = std::move(sprite); }

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // What a tap on an option does.
    void Choose(int index);

    unsigned pointerEvents() const override { return Selectable::pointerEvents() | kClick; }
    void OnPointerClick(PointerEventData& event) override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    GameObject& MakeChild(const std::string& name, Transform& parent);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<Text> caption_;
    UiEvent<int> onValueChanged_;
    float itemHeight_ = 80;
    int itemFontSize_ = 36;
    Color listColor_ = Color::White();
    Color itemColor_ = Color::White();
    Color chosenColor_{0.8f, 0.8f, 0.8f, 1};
    Color itemTextColor_ = Color::Black();
    Ref<Sprite> listSprite_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace kiln::ui
