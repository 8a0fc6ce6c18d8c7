#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln::ui {
class Button;
class Image;
}  // namespace kiln::ui

namespace wispdeck {

class Controller;
class Equipment;

// The two off-hand slots on the phone's bar, each holding an item beside the one in hand (not saved).
// Swapping comes with the equipment handling.
class Offhand : public kiln::Component {
public:
    kiln::Ref<Equipment> offhandEquipment1;
    kiln::Ref<Equipment> offhandEquipment2;
    kiln::Ref<kiln::ui::Button> offhandEquipment1Button;
    kiln::Ref<kiln::ui::Button> offhandEquipment2Button;
    kiln::Ref<kiln::ui::Image> offhandEquipment1Image;
    kiln::Ref<kiln::ui::Image> offhandEquipment2Image;
    kiln::Ref<Controller> controlScript;
};

}  // namespace wispdeck
