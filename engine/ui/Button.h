#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace kiln::ui {

// Runs its click listeners when a finger that came down on it lifts over it again, while it is
// interactable.
class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }

    // What a click does, for code that presses a button without a finger; nothing when not interactable.
    void Press();

    unsigned pointerEvents() const override { return Selectable::pointerEvents() | kClick; }
    void OnPointerClick(PointerEventData& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace kiln::ui
