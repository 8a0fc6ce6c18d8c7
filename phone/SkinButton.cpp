/*
 * Tells the press blocker which item its row stands for and, on a press, makes that item the
 * picker's selection.
 */
#include "phone/SkinButton.h"

#include "phone/ButtonBlocker.h"
#include "phone/SkinsUI.h"

namespace wispdeck {

void SkinButton::Start() {
    if (ButtonBlocker* blocker = blockerScript.get()) {
        blocker->myAction = "shop" + item.id;
    }
}

void SkinButton::ButtonPress() {
    SkinsUI* skins = skinsScript.get();
    if (skins == nullptr) {
        return;
    }
    // Set before the rebuild, which chooses the ticked row by comparing ids with it.
    skins->selectedDeskSkin = item.id;
    skins->OpenSkinPage();
}

}  // namespace wispdeck
