#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace wispdeck {

// A gate beside a phone button. In the tutorial the button works only on the step whose action key is
// the gate's own, and a press ends that step; outside it the button follows defaultState. The gate
// writes only the button's interactable flag: the button component's enabled flag belongs to the rules
// of the screen it is on, and the button can be pressed only when both allow it.
class ButtonBlocker : public kiln::Component {
public:
    std::string myAction;
    kiln::Ref<kiln::ui::Button> myButton;
    bool defaultState = true;

    // The key of the capture buttons, which work on every evidence step.
    static constexpr const char* kCapture = "capture";

    void Update() override;

    // Bound to the gated button where the press itself is the step's action: ends the step (nothing
    // outside the tutorial) and holds the button until the next gate update.
    void ButtonPress();

    // Whether the gate lets its button work on the current step.
    bool Allows() const;
};

}  // namespace wispdeck
