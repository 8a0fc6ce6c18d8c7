#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// The in-game phone. For now only its screen id and the screen change the game state calls; the phone
// grows here.
class MainUI : public kiln::Component {
public:
    std::string currentMenu = "none";
    std::string prevMenu;
    kiln::Ref<Controller> controlScript;

    // Shows the screen `menu`; "default" reads as "none" until the desk is placed.
    void SetCurrentMenu(std::string menu);
};

}  // namespace wispdeck
