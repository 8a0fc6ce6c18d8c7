#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace kiln::ui {

// One finger as the event system tells handlers about it. Positions are screen pixels, y up.
struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};
    glm::vec2 pressPosition{0, 0};
    // The object whose graphic the finger is over now, and the one it came down on.
    Ref<GameObject> hitObject;
    Ref<GameObject> pressHitObject;
    // The object that took the press (its press or click handler) and the one being dragged.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The camera a world-space canvas was touched through; null on screen-space canvases.
    Ref<Camera> eventCamera;
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace kiln::ui
