#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "phone/ShopItem.h"

namespace kiln {
class GameObject;
class RectTransform;
class Sprite;
namespace ui {
class Font;
}
}  // namespace kiln

namespace wispdeck {

class Controller;
class SaveManager;

// The desk-skin picker: one row a bought skin, the ticked one saved on leaving. The rows come with the
// picker.
class SkinsUI : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    kiln::Ref<SaveManager> saveScript;
    std::vector<ShopItem> shopItems;
    kiln::Ref<kiln::GameObject> content;
    kiln::Ref<kiln::RectTransform> contentRect;
    std::vector<kiln::Ref<kiln::Sprite>> skinIcons;
    kiln::Ref<kiln::Sprite> checkboxTicked;
    kiln::Ref<kiln::Sprite> checkboxUnticked;
    kiln::Ref<kiln::ui::Font> whiteFont;
    kiln::Ref<kiln::Sprite> uiSprite;
    std::string selectedDeskSkin;

    void Awake() override;
    void OnEnable() override;

    // Rebuilds the rows: the free skins and the bought ones, the selected one ticked.
    void OpenSkinPage();
    void DataToSelected();
    void SelectedToData();

    // Bound to the screen's three buttons.
    void SaveAndReload();
    void SaveAndClose();
    void DiscardAndClose();

private:
    SaveManager* Save();
    void MakeRow(const ShopItem& item);
    void ShowDefault();
};

}  // namespace wispdeck
