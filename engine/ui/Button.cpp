/*
 * Invokes the click listeners, for a finger or for code, only while active and interactable.
 */
#include "engine/ui/Button.h"

namespace kiln::ui {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick_.Invoke(*this);
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
    Press();
}

}  // namespace kiln::ui
