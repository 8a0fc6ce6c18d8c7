#include "phone/Offhand.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"

namespace wispdeck {

namespace {

// Far beyond anything the room holds, so a parked item is never seen, touched or sensed.
constexpr glm::vec3 kParking{1000000, 1000000, 1000000};
// Taps are held back this long, so the press on the slot cannot also act in the room.
constexpr float kTapGrace = 1;

void ShowSlot(const kiln::Ref<Equipment>& slot, const kiln::Ref<kiln::ui::Image>& image) {
    Equipment* item = slot.get();
    kiln::ui::Image* icon = image.get();
    if (item == nullptr) {
        if (icon != nullptr) {
            icon->SetSprite(nullptr);
            icon->SetEnabled(false);
        }
        return;
    }
    if (icon != nullptr) {
        icon->SetSprite(item->equipmentIcon);
        icon->SetEnabled(true);
    }
    item->transform().SetPosition(kParking);
}

}  // namespace

void Offhand::Update() {
    ShowSlot(offhandEquipment1, offhandEquipment1Image);
    ShowSlot(offhandEquipment2, offhandEquipment2Image);
}

void Offhand::Offhand1Swap() {
    Swap(offhandEquipment1);
}

void Offhand::Offhand2Swap() {
    Swap(offhandEquipment2);
}

void Offhand::Swap(kiln::Ref<Equipment>& slot) {
    Controller* hub = controlScript.get();
    if (hub == nullptr) {
        return;
    }
    hub->placingBlocked = kTapGrace;
    // A slot whose item went (the desk was removed) hands over nothing.
    const kiln::Ref<Equipment> toHand(slot.get());
    const kiln::Ref<Equipment> toSlot(hub->heldEquipment.get());
    slot = toSlot;
    hub->heldEquipment = toHand;
    // Both stay children of the hand; the parked one is only moved away, so taking it back puts it at the
    // holder again.
    if (Equipment* parked = toSlot.get()) {
        parked->parked = true;
    }
    if (Equipment* taken = toHand.get()) {
        taken->parked = false;
    }
}

void Offhand::Clear() {
    for (kiln::Ref<Equipment>* slot : {&offhandEquipment1, &offhandEquipment2}) {
        if (Equipment* item = slot->get()) {
            item->parked = false;
        }
        *slot = nullptr;
    }
}

}  // namespace wispdeck
