/*
 * Switches the phone's screen id and remembers the previous one, replacing "default" with "none"
 * while the hub or its desk is absent.
 */
#include "phone/MainUI.h"

#include <utility>

#include "scene/Controller.h"

namespace wispdeck {

void MainUI::SetCurrentMenu(std::string menu) {
    prevMenu = currentMenu;
    Controller* hub = controlScript.get();
    if (menu == "default" && (hub == nullptr || !hub->toolDeskSpawned)) {
        menu = "none";
    }
    currentMenu = std::move(menu);
}

}  // namespace wispdeck
