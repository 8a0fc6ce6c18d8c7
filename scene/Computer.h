#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace kiln

namespace wispdeck {

class Controller;

// The desk monitor's computer: its canvas and its two screens. Switching ghost vision on grows here.
class Computer : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    kiln::Ref<kiln::ui::Canvas> myCanvas;
    kiln::Ref<kiln::GameObject> activateGhostVisionScreen;
    kiln::Ref<kiln::GameObject> warningScreen;
};

}  // namespace wispdeck
