/*
 * Fills the off-hand bar with two icon buttons and returns the component that runs them. The
 * Offhand component is added before the buttons because each press is bound to one of its methods.
 * The loop then hands it the button and the icon made for each slot.
 */
#include "scenes/OffhandBar.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "phone/Offhand.h"
#include "scene/Controller.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr glm::vec2 kSlotSize{280, 150};
constexpr float kSlotSpacing = 150;
constexpr float kIconMargin = 16;

}  // namespace

Offhand& BuildOffhandBar(kiln::GameObject& bar, Controller& hub) {
    auto& offhand = bar.AddComponent<Offhand>();
    offhand.controlScript = hub;
    // Member pointers let one loop wire both slots. The method, button and image in a row must
    // belong to the same slot, or a press would swap one slot while its icon sits on the other's
    // button.
    struct Slot {
        const char* name;
        void (Offhand::*swap)();
        kiln::Ref<kiln::ui::Button> Offhand::*button;
        kiln::Ref<kiln::ui::Image> Offhand::*image;
    };
    const std::array<Slot, 2> slots = {{
        {"offhand1", &Offhand::Offhand1Swap, &Offhand::offhandEquipment1Button,
         &Offhand::offhandEquipment1Image},
        {"offhand2", &Offhand::Offhand2Swap, &Offhand::offhandEquipment2Button,
         &Offhand::offhandEquipment2Image},
    }};
    // The centres fall at -150 and 150, so the 280-wide buttons have 20 units between them.
    float x = -kSlotSpacing;
    for (const Slot& slot : slots) {
        auto& button = PushButton(bar, slot.name, "", Anchored({0.5f, 0.5f}, {x, 0}, kSlotSize),
                                  Bound(offhand, slot.swap));
        // The negative size shrinks the stretched icon by 32 on each axis, 16 per side, which
        // leaves 248 by 118 inside the slot.
        kiln::GameObject& iconObject = Rect(button.gameObject(), std::string(slot.name) + "Icon",
                                            Stretched({0, 0}, {1, 1}, {0, 0}, glm::vec2(-2 * kIconMargin)));
        auto& icon = iconObject.AddComponent<kiln::ui::Image>();
        icon.SetPreserveAspect(true);
        // The press belongs to the button under it.
        icon.SetRaycastTarget(false);
        // Empty until the bar's first frame says otherwise.
        icon.SetEnabled(false);
        offhand.*slot.button = button;
        offhand.*slot.image = icon;
        x += 2 * kSlotSpacing;
    }
    return offhand;
}

}  // namespace wispdeck
