#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace wispdeck {

class Controller;
class MainUI;
class NotificationsOverlay;

// What the game scene's screen builders take: the hub, the phone shell and the banners, the names of the
// sound templates, and the list of gated buttons they add theirs to.
struct GameSceneRefs {
    kiln::Ref<Controller> controller;
    kiln::Ref<MainUI> mainUI;
    kiln::Ref<NotificationsOverlay> popupScript;
    std::string openSound = "Sound/open";
    std::string closeSound = "Sound/close";
    std::string cameraSound = "Sound/camera";
    std::string errorSound = "Sound/error";
    std::string popupSound = "Sound/popup";
    std::string pageSound = "Sound/page";
    std::string selectSound = "Sound/select";
    // (button, action key) of every gated button.
    std::vector<std::pair<kiln::Ref<kiln::ui::Button>, std::string>>* gates = nullptr;
};

}  // namespace wispdeck
