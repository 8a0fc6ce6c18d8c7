#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "phone/ShopItem.h"

namespace kiln::ui {
class Button;
class Image;
class Text;
}  // namespace kiln::ui

namespace wispdeck {

class ButtonBlocker;
class ShopUI;

// One row of the shop: an item that opens its view, or a category that opens its page.
class ShopButton : public kiln::Component {
public:
    ShopItem item;
    kiln::Ref<ShopUI> shopScript;
    kiln::Ref<kiln::ui::Text> titleText;
    kiln::Ref<kiln::ui::Text> priceText;
    kiln::Ref<kiln::ui::Image> iconLeft;
    kiln::Ref<kiln::ui::Image> iconRight;
    kiln::Ref<kiln::ui::Button> button;
    kiln::Ref<ButtonBlocker> blockerScript;
    kiln::Template clickSound;

    void Start() override;
    void Update() override;

    // Bound to the row's button.
    void ButtonPress();
};

}  // namespace wispdeck
