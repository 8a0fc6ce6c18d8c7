/*
 * Recomputes the gate on every Update, so a value written to the interactable flag elsewhere, or
 * by ButtonPress, lasts only until then.
 */
#include "phone/ButtonBlocker.h"

#include "phone/Tutorial.h"

namespace wispdeck {

bool ButtonBlocker::Allows() const {
    if (!Tutorial::inTutorial) {
        return defaultState;
    }
    const std::string_view action = Tutorial::CurrentAction();
    // Capture buttons accept any action containing "evidence"; every other key must equal the
    // action exactly.
    if (myAction == kCapture) {
        return defaultState && action.find("evidence") != std::string_view::npos;
    }
    return defaultState && action == myAction;
}

void ButtonBlocker::Update() {
    kiln::ui::Button* button = myButton.get();
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(Allows());
}

void ButtonBlocker::ButtonPress() {
    Tutorial::AdvanceTutorial();
    if (kiln::ui::Button* button = myButton.get()) {
        button->SetInteractable(false);
    }
}

}  // namespace wispdeck
