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

// The two off-hand slots on the phone's bar, each holding an item beside the one in hand (not saved). An
// item in a slot is parked out of the room every frame.
class Offhand : public kiln::Component {
public:
    void Update() override;
    // The slot buttons: each exchanges its slot with the hand.
    void Offhand1Swap();
    void Offhand2Swap();
    // Both slots empty; their items are left where they are, back in play.
    void Clear();

    kiln::Ref<Equipment> offhandEquipment1;
    kiln::Ref<Equipment> offhandEquipment2;
    kiln::Ref<kiln::ui::Button> offhandEquipment1Button;
    kiln::Ref<kiln::ui::Button> offhandEquipment2Button;
    kiln::Ref<kiln::ui::Image> offhandEquipment1Image;
    kiln::Ref<kiln::ui::Image> offhandEquipment2Image;
    kiln::Ref<Controller> controlScript;

private:
    void Swap(kiln::Ref<Equipment>& slot);
};

}  // namespace wispdeck
