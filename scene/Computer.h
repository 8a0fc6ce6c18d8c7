#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace wispdeck {

class Controller;

// The desk's monitor: once the desk stands, ghost vision is on and the monitor shows its warning.
class Computer : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    kiln::Ref<kiln::ui::Canvas> myCanvas;
    kiln::Ref<kiln::GameObject> activateGhostVisionScreen;
    kiln::Ref<kiln::GameObject> warningScreen;

    void Awake() override;

    void ActivateGhostVision();
};

}  // namespace wispdeck
