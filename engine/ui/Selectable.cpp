/*
 * Tracks one pressing finger and fades the target graphic's tint to match the resulting state.
 * Pointer events only record the press; Update compares the current state with the one shown and
 * starts a fade when they differ. Changes to the flag or to a canvas group are therefore picked up
 * by polling, with no notification needed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace kiln::ui {

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // Starts at its own object, so a group there counts too. A group that ignores its parents ends
    // the walk with a yes, whatever the groups above say.
    for (const GameObject* at = &gameObject(); at != nullptr; at = at->parentObject()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!group->interactable()) {
                return false;
            }
            if (group->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    pressFinger_ = event.fingerId;
}

void Selectable::OnPointerUp(PointerEventData& event) {
    // Not tied to being interactable, so a press is released even if the control was disabled
    // meanwhile. A second finger going down takes over the press, and the first one's release is
    // then ignored.
    if (event.fingerId == pressFinger_) {
        pressed_ = false;
        pressFinger_ = -1;
    }
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) {
        return set;
    }
    return attached() ? gameObject().GetComponent<Graphic>() : nullptr;
}

void Selectable::OnEnable() {
    StartTransition(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    pressFinger_ = -1;
    if (Graphic* graphic = targetGraphic(); graphic != nullptr && transition_ == Transition::ColorTint) {
        graphic->SetTint(Color::White());
    }
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::TintFor(State state) const {
    Color c = colors_.normalColor;
    if (state == State::Pressed) {
        c = colors_.pressedColor;
    } else if (state == State::Disabled) {
        c = colors_.disabledColor;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::StartTransition(bool instant) {
    shown_ = CurrentState();
    Graphic* graphic = targetGraphic();
    if (graphic == nullptr || transition_ != Transition::ColorTint) {
        fading_ = false;
        return;
    }
    // Fades from the tint on show, so reversing halfway does not jump.
    fadeFrom_ = graphic->tint();
    fadeTo_ = TintFor(shown_);
    fadeTime_ = 0;
    // A zero duration is applied at once, which also keeps it from starting a fade that Update
    // would divide by it.
    fading_ = !instant && colors_.fadeDuration > 0;
    if (!fading_) {
        graphic->SetTint(fadeTo_);
    }
}

void Selectable::Update() {
    if (CurrentState() != shown_) {
        StartTransition(false);
    }
    if (!fading_) {
        return;
    }
    Graphic* graphic = targetGraphic();
    if (graphic == nullptr) {
        fading_ = false;
        return;
    }
    fadeTime_ += engine().time().unscaledDeltaTime();
    const float t = fadeTime_ / colors_.fadeDuration;
    graphic->SetTint(Lerp(fadeFrom_, fadeTo_, t));
    fading_ = t < 1;
}

}  // namespace kiln::ui
