#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "phone/ShopItem.h"

namespace kiln {
class GameObject;
class RectTransform;
class Sprite;
namespace ui {
class Font;
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class SaveManager;

// The shop app: catalogue pages of rows and the item view. The catalogue and buying come with the shop.
class ShopUI : public kiln::Component {
public:
    kiln::Ref<SaveManager> saveScript;
    std::vector<ShopItem> shopItems;
    kiln::Ref<kiln::GameObject> content;
    kiln::Ref<kiln::RectTransform> contentRect;
    std::string page = "category";
    std::vector<kiln::Ref<kiln::Sprite>> shopIcons;
    kiln::Ref<kiln::GameObject> itemView;
    kiln::Ref<kiln::ui::Text> itemViewTitle;
    kiln::Ref<kiln::ui::Text> itemViewRequirement;
    kiln::Ref<kiln::ui::Text> itemViewDescription;
    kiln::Ref<kiln::ui::Image> itemViewImage;
    kiln::Ref<kiln::GameObject> itemViewBuy;
    kiln::Ref<kiln::GameObject> itemViewBought;
    kiln::Ref<kiln::GameObject> itemViewUnable;
    kiln::Ref<kiln::ui::Text> buyButtonText;
    std::optional<ShopItem> itemViewing;
    kiln::Template closeSound;
    kiln::Template purchaseSound;
    kiln::Template clickSound;
    kiln::Ref<kiln::ui::Font> whiteFont;
    kiln::Ref<kiln::Sprite> uiSprite;
};

}  // namespace wispdeck
