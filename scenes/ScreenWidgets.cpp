/*
 * Supplies the building blocks for the phone's screens: functions that describe a place, and
 * functions that create panels, labels, buttons and whole screens there. Widgets are layered:
 * PushButton is a Panel with a Label, CloseControl is a PushButton with a Gate, and both end up in
 * Rect, which creates the object and has Move apply the Place. Press handlers join a button's
 * onClick in the order the code adds them.
 */
#include "scenes/ScreenWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Image.h"
#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "scenes/PhoneArt.h"
#include "scenes/PhoneScreenRefs.h"

namespace wispdeck::screen_widgets {

// Both anchors are the parent's lower left corner: `centre` is measured from there and `size` is
// absolute.
Place At(glm::vec2 centre, glm::vec2 size) {
    return {{0, 0}, {0, 0}, centre, size, {0.5f, 0.5f}};
}

Place Anchored(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivot) {
    return {anchor, anchor, offset, size, pivot};
}

// `grow` is added to the anchored span, so zero fills it exactly and -40 makes it 40 smaller.
Place Stretched(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offset, glm::vec2 grow) {
    return {anchorMin, anchorMax, offset, grow, {0.5f, 0.5f}};
}

Place Fill() {
    return Stretched({0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// y grows upward, so the row's distance is subtracted: row 0 sits at kFirstRowY and later rows go
// down from it.
Place Row(int row) {
    return At({kColumnX, kFirstRowY - kRowStep * static_cast<float>(row)}, kButtonSize);
}

kiln::RectTransform& RectOf(kiln::GameObject& object) {
    return dynamic_cast<kiln::RectTransform&>(object.transform());
}

void Move(kiln::GameObject& object, const Place& place) {
    kiln::RectTransform& rect = RectOf(object);
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
}

kiln::GameObject& Rect(kiln::GameObject& parent, std::string name, const Place& place) {
    kiln::GameObject& object = parent.engine().CreateUiObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    Move(object, place);
    return object;
}

kiln::GameObject& Panel(kiln::GameObject& parent, std::string name, const Place& place, kiln::Color color,
                        std::string_view art) {
    kiln::GameObject& panel = Rect(parent, std::move(name), place);
    auto& image = panel.AddComponent<kiln::ui::Image>();
    if (art.empty()) {
        image.SetColor(color);
    } else {
        PhoneArt::Skin(image, art, color);
    }
    return panel;
}

kiln::ui::Text& Label(kiln::GameObject& parent, std::string name, std::string_view text, const Place& place,
                      int fontSize) {
    auto& label = Rect(parent, std::move(name), place).AddComponent<kiln::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(kTextColor);
    label.SetAlignment(kiln::TextAnchor::MiddleCenter);
    // A label would otherwise catch the touch meant for the button it covers.
    label.SetRaycastTarget(false);
    return label;
}

kiln::ui::Button& PushButton(kiln::GameObject& parent, std::string name, std::string_view label,
                             const Place& place, std::function<void()> pressed, std::string_view art) {
    kiln::GameObject& object = Panel(parent, std::move(name), place, kButtonColor, art);
    auto& button = object.AddComponent<kiln::ui::Button>();
    kiln::ui::Text& text = Label(object, "label", label, Fill());
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(20);
    text.SetResizeTextMaxSize(48);
    if (pressed) {
        button.onClick().AddPersistentListener(std::move(pressed));
    }
    return button;
}

kiln::ui::Text& LabelOf(kiln::ui::Button& button) {
    // Relies on a Text under the button, which PushButton provides even for an empty caption.
    return *button.gameObject().GetComponentInChildren<kiln::ui::Text>(true);
}

kiln::GameObject& Screen(kiln::GameObject& parent, std::string id, kiln::Color background) {
    kiln::GameObject& screen = Panel(parent, std::move(id), Fill(), background, "panel");
    screen.SetActive(false);
    return screen;
}

kiln::ui::Text& Title(kiln::GameObject& screen, std::string_view text) {
    return Label(screen, "title", text, Anchored({0.5f, 1}, {0, -180}, {760, 160}), 72);
}

ButtonBlocker& Gate(kiln::ui::Button& button, std::string key, GatePress press) {
    auto& gate = button.gameObject().AddComponent<ButtonBlocker>();
    gate.myAction = std::move(key);
    gate.myButton = button;
    // Added after the handler passed to PushButton, so the gate's ButtonPress comes behind the
    // button's own action.
    if (press == GatePress::Advances) {
        button.onClick().AddPersistentListener(Bound(gate, &ButtonBlocker::ButtonPress));
    }
    return gate;
}

kiln::ui::Button& CloseControl(kiln::GameObject& screen, std::function<void()> closed) {
    // The handler isn't given to PushButton but added below, after Gate, so a listener the gate
    // adds comes ahead of `closed`.
    kiln::ui::Button& button =
        PushButton(screen, "close", "X", Anchored({1, 1}, {-120, -120}, {160, 160}), nullptr, "close");
    if (const auto* image = button.GetComponent<kiln::ui::Image>(); image != nullptr && image->sprite()) {
        LabelOf(button).SetText("");  // the sprite draws its own cross
    }
    Gate(button, "close");
    if (closed) {
        button.onClick().AddPersistentListener(std::move(closed));
    }
    return button;
}

std::function<void()> ShowMenu(const PhoneScreenRefs& refs, std::string id) {
    // The Ref and the id are copied in, and the phone is looked up at press time; if it is gone by
    // then, the press does nothing.
    return [phone = refs.mainUI, id = std::move(id)] {
        if (MainUI* shown = phone.get()) {
            shown->SetCurrentMenu(id);
        }
    };
}

}  // namespace wispdeck::screen_widgets
