#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "phone/ShopItem.h"

namespace kiln::ui {
class Button;
class Image;
class Text;
}  // namespace kiln::ui

namespace wispdeck {

class ButtonBlocker;
class SkinsUI;

// One row of the skin picker; a press ticks its skin.
class SkinButton : public kiln::Component {
public:
    ShopItem item;
    kiln::Ref<SkinsUI> skinsScript;
    kiln::Ref<kiln::ui::Text> titleText;
    kiln::Ref<kiln::ui::Image> iconLeft;
    kiln::Ref<kiln::ui::Image> iconRight;
    kiln::Ref<kiln::ui::Button> button;
    kiln::Ref<ButtonBlocker> blockerScript;

    void Start() override;

    // Bound to the row's button.
    void ButtonPress();
};

}  // namespace wispdeck
