#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace kiln {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Font;
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class ButtonBlocker;

// The parts of one row of the shop or the skin picker, made in code under the page's content.
struct ShopRow {
    kiln::Ref<kiln::GameObject> panel;
    kiln::Ref<kiln::ui::Text> titleText;
    kiln::Ref<kiln::ui::Text> priceText;  // null on a picker row, which has no price line
    kiln::Ref<kiln::ui::Image> iconLeft;
    kiln::Ref<kiln::ui::Image> iconRight;
    kiln::Ref<kiln::ui::Button> button;
    kiln::Ref<ButtonBlocker> blockerScript;

    // A row named `name` on the sliced sprite `background`: the underlined title, the price line when
    // `withPrice`, a picture either side and a gated button, open by default.
    static ShopRow Make(kiln::GameObject& content, std::string name,
                        const kiln::Ref<kiln::Sprite>& background, const kiln::Ref<kiln::ui::Font>& font,
                        bool withPrice);
    // The title's offsets on a row: its upper half, clear of the pictures.
    static void PlaceTitle(kiln::ui::Text& title);
    // The title centred on the whole row, for a row without a price line.
    static void CentreTitle(kiln::ui::Text& title);
    // Both pictures showing `left` and `right`, or both hidden when `left` is null.
    static void ShowIcons(ShopRow& row, const kiln::Ref<kiln::Sprite>& left,
                          const kiln::Ref<kiln::Sprite>& right);
};

}  // namespace wispdeck
