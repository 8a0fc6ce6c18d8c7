#pragma once

#include <cstdint>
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

struct GameData;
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

    // A day of the game clock, in ticks, and the advert allowance counted in `timeClaimedToday`.
    static constexpr std::int64_t kDayTicks = 864'000'000'000;
    static constexpr std::int64_t kAdvertTicks = 18'000'000'000;
    static constexpr std::int64_t kAdvertsPerDay = 10;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Rebuilds the rows of `page`.
    void OpenShopPage();
    void OpenItemView(const ShopItem& item);
    // Bound to the item view's buy button; it reports the tutorial step itself.
    void PurchaseItem();
    // Bound to the item view's close control.
    void CloseItemView();

    bool ItemViewShown() const;
    // Whether the player's level and bought items allow `item`.
    bool RequirementMet(const ShopItem& item);
    // The sprite of `shopIcons` at `index`; null for -1 or an index outside the list.
    kiln::Ref<kiln::Sprite> Icon(std::int32_t index) const;

    // The daily counters start again on a new day of the game clock, only while its time is known.
    static void ResetDailyCounters(GameData& data);
    // The row's price line for `item`, given whether it is bought and whether its requirement is met.
    static std::string PriceLine(const ShopItem& item, bool bought, bool met);
    // The item view's price and requirement lines for `item` at `money`.
    static std::string RequirementLine(const ShopItem& item, int money, bool met);

private:
    SaveManager* Save();
    void MakeRow(const ShopItem& item);
    void ShowError(const std::string& text);
};

}  // namespace wispdeck
