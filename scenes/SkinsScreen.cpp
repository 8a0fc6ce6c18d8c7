/*
 * Builds the desk-skin picker: a list area above three buttons that each leave the screen in a
 * different way. SkinsUI receives the list, the sprites and the controller, and every press runs
 * one of its handlers.
 */
#include "engine/core/Engine.h"
#include "phone/SkinsUI.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/RowList.h"
#include "scenes/ShopArt.h"
#include "scenes/ShopScreens.h"

namespace wispdeck {

using namespace screen_widgets;

kiln::GameObject& BuildSkinsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "skins", kPanelColor);
    auto& skins = screen.AddComponent<SkinsUI>();
    skins.controlScript = refs.controller;
    Title(screen, "SKINS");
    // The same handler as the Discard button, so closing at the corner also drops the choice.
    CloseControl(screen, Bound(skins, &SkinsUI::DiscardAndClose));
    // The list covers y 600 to 1900, which leaves the space below to the buttons.
    kiln::GameObject& content = RowList(screen, At({540, 1250}, {1000, 1300}));
    skins.content = content;
    skins.contentRect = RectOf(content);

    ShopArt art = ShopArt::Load(scene.engine());
    skins.skinIcons = std::move(art.skinIcons);
    skins.checkboxTicked = art.checkboxTicked;
    skins.checkboxUnticked = art.checkboxUnticked;
    skins.uiSprite = art.uiSprite;

    // The buttons are centred at y 450, 290 and 130; at 130 high they stand 30 units apart, and
    // the top one ends at 515, below the list.
    PushButton(screen, "SaveAndReload", "Save and Reload", At({540, 450}, kButtonSize),
               Bound(skins, &SkinsUI::SaveAndReload));
    PushButton(screen, "SaveAndClose", "Save", At({540, 290}, kButtonSize),
               Bound(skins, &SkinsUI::SaveAndClose));
    PushButton(screen, "DiscardAndClose", "Discard", At({540, 130}, kButtonSize),
               Bound(skins, &SkinsUI::DiscardAndClose));
    return screen;
}

}  // namespace wispdeck
