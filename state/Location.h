#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// The player's place: the map cell's token and the headings taken when the desk was placed. It lives on
// the game manager; finding the place comes with the desk and the shop.
class Location : public kiln::Component {
public:
    std::string token = "NONE";
    float trueNorthDirection = 0;
    float cameraDirection = 0;
    kiln::Ref<Controller> controlScript;
};

}  // namespace wispdeck
