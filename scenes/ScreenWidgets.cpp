#include "scenes/ScreenWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "scenes/PhoneScreenRefs.h"

namespace wispdeck::screen_widgets {
namespace {

const kiln::Color kButtonColor{0.20f, 0.22f, 0.30f, 1};
const kiln::Color kLabelColor{1, 1, 1, 1};
constexpr glm::vec2 kCloseSize{160, 160};

kiln::GameObject& Child(kiln::Scene& scene, kiln::GameObject& parent, std::string name) {
    kiln::GameObject& object = scene.engine().CreateUiObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

kiln::RectTransform& Rect(kiln::GameObject& object) {
    return static_cast<kiln::RectTransform&>(object.transform());
}

void Place(kiln::GameObject& object, glm::vec2 centre, glm::vec2 size) {
    kiln::RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
}

void Fill(kiln::GameObject& object) {
    kiln::RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace

kiln::GameObject& Screen(kiln::Scene& scene, kiln::GameObject& parent, std::string id,
                         kiln::Color background) {
    kiln::GameObject& screen = Child(scene, parent, std::move(id));
    Fill(screen);
    screen.AddComponent<kiln::ui::Image>().SetColor(background);
    screen.SetActive(false);
    return screen;
}

kiln::GameObject& Panel(kiln::Scene& scene, kiln::GameObject& parent, std::string name, glm::vec2 centre,
                        glm::vec2 size, kiln::Color color) {
    kiln::GameObject& panel = Child(scene, parent, std::move(name));
    Place(panel, centre, size);
    panel.AddComponent<kiln::ui::Image>().SetColor(color);
    return panel;
}

kiln::ui::Text& Label(kiln::Scene& scene, kiln::GameObject& parent, std::string name, std::string_view text,
                      glm::vec2 centre, glm::vec2 size, int fontSize) {
    kiln::GameObject& object = Child(scene, parent, std::move(name));
    Place(object, centre, size);
    auto& label = object.AddComponent<kiln::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(kLabelColor);
    label.SetAlignment(kiln::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

kiln::ui::Button& PushButton(kiln::Scene& scene, kiln::GameObject& parent, std::string name,
                             std::string_view label, glm::vec2 centre, std::function<void()> pressed,
                             glm::vec2 size) {
    kiln::GameObject& object = Panel(scene, parent, std::move(name), centre, size, kButtonColor);
    auto& button = object.AddComponent<kiln::ui::Button>();
    kiln::ui::Text& text = Label(scene, object, "label", label, size / 2.0f, size);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(20);
    text.SetResizeTextMaxSize(48);
    if (pressed) {
        button.onClick().AddPersistentListener(std::move(pressed));
    }
    return button;
}

kiln::ui::Text& LabelOf(kiln::ui::Button& button) {
    return *button.gameObject().GetComponentInChildren<kiln::ui::Text>(true);
}

glm::vec2 Row(int row) {
    return {kColumnX, kFirstRowY - kRowStep * static_cast<float>(row)};
}

kiln::ui::Text& Title(kiln::Scene& scene, kiln::GameObject& screen, std::string_view text) {
    return Label(scene, screen, "title", text, {540, 2220}, {760, 160}, 72);
}

kiln::ui::Button& CloseControl(kiln::Scene& scene, kiln::GameObject& screen, std::function<void()> closed) {
    kiln::ui::Button& button =
        PushButton(scene, screen, "close", "X", {1080 - 120, 2400 - 120}, nullptr, kCloseSize);
    auto& gate = button.gameObject().AddComponent<ButtonBlocker>();
    gate.myAction = "close";
    gate.myButton = button;
    kiln::Ref<ButtonBlocker> gateRef = gate;
    button.onClick().AddPersistentListener([gateRef, closed = std::move(closed)] {
        if (ButtonBlocker* live = gateRef.get()) {
            live->ButtonPress();
        }
        if (closed) {
            closed();
        }
    });
    return button;
}

std::function<void()> ShowMenu(const PhoneScreenRefs& refs, std::string id) {
    return [phone = refs.mainUI, id = std::move(id)] {
        if (MainUI* shown = phone.get()) {
            shown->SetCurrentMenu(id);
        }
    };
}

}  // namespace wispdeck::screen_widgets
