#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wispdeck {

class ButtonBlocker;
struct PhoneScreenRefs;

// The building blocks of the phone on its 1080 x 2400 reference canvas, for its screens and for the
// shell's own views, heads-up block and banners alike.
namespace screen_widgets {

inline constexpr kiln::Color kPanelColor{0.08f, 0.09f, 0.12f, 0.94f};
inline constexpr kiln::Color kButtonColor{0.20f, 0.22f, 0.30f, 1};
inline constexpr kiln::Color kTextColor{1, 1, 1, 1};
inline constexpr float kColumnX = 540;
inline constexpr glm::vec2 kButtonSize{840, 130};
inline constexpr float kRowStep = 160;
inline constexpr float kFirstRowY = 2000;

// Where a widget sits in its parent: the anchors (0 to 1 of the parent), the position of its pivot from
// the anchors, its size beyond the anchors' span and its pivot, in canvas units.
struct Place {
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{0, 0};
    glm::vec2 position{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 pivot{0.5f, 0.5f};
};
// Centred at `centre` from the parent's bottom-left corner.
Place At(glm::vec2 centre, glm::vec2 size);
// Centred `offset` away from the point `anchor` of the parent, so it keeps to that edge or corner.
Place Anchored(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// Stretched between two anchors, `grow` larger than their span.
Place Stretched(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offset, glm::vec2 grow);
// Covering the whole parent.
Place Fill();
// Row `row` of a screen's button column.
Place Row(int row);

kiln::RectTransform& RectOf(kiln::GameObject& object);
// Puts an existing UI object in its place.
void Move(kiln::GameObject& object, const Place& place);
// A UI object under `parent`.
kiln::GameObject& Rect(kiln::GameObject& parent, std::string name, const Place& place);
// A rectangle drawn with the phone's sprite `art` (PhoneArt), or in the flat `color` without it.
kiln::GameObject& Panel(kiln::GameObject& parent, std::string name, const Place& place, kiln::Color color,
                        std::string_view art = {});
// A centred label filling its rectangle; it never catches a touch.
kiln::ui::Text& Label(kiln::GameObject& parent, std::string name, std::string_view text, const Place& place,
                      int fontSize = 48);
// A button with a centred label on the sprite `art`; `pressed` runs on each click.
kiln::ui::Button& PushButton(kiln::GameObject& parent, std::string name, std::string_view label,
                             const Place& place, std::function<void()> pressed,
                             std::string_view art = "button");
// The button's label.
kiln::ui::Text& LabelOf(kiln::ui::Button& button);

// A screen named by its id, covering its parent, hidden until the phone shows it.
kiln::GameObject& Screen(kiln::GameObject& parent, std::string id, kiln::Color background);
// The screen's title at its top.
kiln::ui::Text& Title(kiln::GameObject& screen, std::string_view text);

// Whether a gate's press ends the tutorial step of its key. The gates whose action reports its own step
// (a capture, a purchase) only enable and disable their buttons, so each action advances once.
enum class GatePress { Advances, EnablesOnly };
// The tutorial gate of `button` under the action key `key`.
ButtonBlocker& Gate(kiln::ui::Button& button, std::string key, GatePress press = GatePress::Advances);
// The close control at the top right, gated by the key "close"; a press runs `closed`.
kiln::ui::Button& CloseControl(kiln::GameObject& screen, std::function<void()> closed);

// A press that runs `handler` on `component` while the component lives.
template <class T, class Handler>
std::function<void()> Bound(T& component, Handler handler) {
    return [target = kiln::Ref<T>(component), handler] {
        if (T* live = target.get()) {
            handler(*live);
        }
    };
}
template <class T>
std::function<void()> Bound(T& component, void (T::*handler)()) {
    return Bound(component, [handler](T& live) { (live.*handler)(); });
}

// A press that shows the phone screen `id`.
std::function<void()> ShowMenu(const PhoneScreenRefs& refs, std::string id);

}  // namespace screen_widgets
}  // namespace wispdeck
