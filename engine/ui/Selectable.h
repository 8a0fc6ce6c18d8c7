#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace kiln::ui {

// The tints a colour transition fades its graphic to.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

// Base of what a finger works: buttons, sliders, drop-downs. It is interactable when its own flag is on
// and every canvas group above it allows it; a touch on it is taken either way, but only an interactable
// one reacts. With a colour-tint transition its target graphic (the graphic on its own object unless set)
// fades to the pressed or disabled tint.
class Selectable : public UiBehaviour, public PointerHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic set, else the one on its own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = std::move(graphic); }

    // Its own flag and the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    unsigned pointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Normal, Pressed, Disabled };
    State CurrentState() const;
    Color TintFor(State state) const;
    void StartTransition(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
    int pressFinger_ = -1;

    State shown_ = State::Normal;
    bool fading_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0;
};

}  // namespace kiln::ui
