#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kiln {
class Scene;
}

namespace wispdeck {

struct PhoneScreenRefs;

// Plain building blocks of the phone's screens on the 1080 x 2400 reference canvas. Positions are the
// centre of a widget from the bottom-left corner of its parent, in canvas units.
namespace screen_widgets {

inline constexpr float kColumnX = 540;
inline constexpr glm::vec2 kButtonSize{840, 130};
inline constexpr float kRowStep = 160;
inline constexpr float kFirstRowY = 2000;

// A screen named by its id, covering its parent, hidden until the phone shows it.
kiln::GameObject& Screen(kiln::Scene& scene, kiln::GameObject& parent, std::string id,
                         kiln::Color background);
// A coloured rectangle.
kiln::GameObject& Panel(kiln::Scene& scene, kiln::GameObject& parent, std::string name, glm::vec2 centre,
                        glm::vec2 size, kiln::Color color);
// A centred label filling its rectangle.
kiln::ui::Text& Label(kiln::Scene& scene, kiln::GameObject& parent, std::string name, std::string_view text,
                      glm::vec2 centre, glm::vec2 size, int fontSize = 48);
// A button with a centred label; `pressed` runs on each click.
kiln::ui::Button& PushButton(kiln::Scene& scene, kiln::GameObject& parent, std::string name,
                             std::string_view label, glm::vec2 centre, std::function<void()> pressed,
                             glm::vec2 size = kButtonSize);
// The button's label.
kiln::ui::Text& LabelOf(kiln::ui::Button& button);
// The centre of row `row` of the screen's button column.
glm::vec2 Row(int row);
// The screen's title at its top.
kiln::ui::Text& Title(kiln::Scene& scene, kiln::GameObject& screen, std::string_view text);
// The close control at the top right, gated by the key "close"; a press ends a "close" step of the
// tutorial, then runs `closed`.
kiln::ui::Button& CloseControl(kiln::Scene& scene, kiln::GameObject& screen, std::function<void()> closed);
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
