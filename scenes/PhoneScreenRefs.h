#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;
class MainUI;

// What the phone's screen builders wire their buttons to.
struct PhoneScreenRefs {
    kiln::Ref<Controller> controller;
    kiln::Ref<MainUI> mainUI;
    std::string clickSound = "Sound/select";  // the settings' click, a one-shot template
    // The tutorial question's two answers: the hub's LaunchTutorial and DeclineTutorial.
    std::function<void()> launchTutorial;
    std::function<void()> declineTutorial;
};

}  // namespace wispdeck
