/*
 * Passes one finger's press, moves and release to the touch queue, scaling window positions to
 * screen pixels on the way. held_ gates them all: nothing is reported before a down is accepted,
 * and at most one release or cancel follows it.
 */
#include "engine/input/MouseTouch.h"

namespace kiln {

MouseTouch::MouseTouch(TouchInput& touches, int windowWidth, int windowHeight, int screenWidth,
                       int screenHeight)
    : touches_(touches) {
    SetWindowSize(windowWidth, windowHeight, screenWidth, screenHeight);
}

void MouseTouch::SetWindowSize(int width, int height, int screenWidth, int screenHeight) {
    if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    // A 960 pixel wide window on a 1920 pixel wide screen gives 2, so window x 100 becomes screen
    // x 200. Dividing as integers would drop the fraction.
    scaleX_ = static_cast<float>(screenWidth) / static_cast<float>(width);
    scaleY_ = static_cast<float>(screenHeight) / static_cast<float>(height);
}

glm::vec2 MouseTouch::ToScreen(float windowX, float windowY) const {
    return {windowX * scaleX_, windowY * scaleY_};
}

void MouseTouch::ButtonDown(float windowX, float windowY) {
    if (held_) {
        return;
    }
    held_ = true;
    touches_.Press(kFingerId, ToScreen(windowX, windowY));
}

void MouseTouch::Motion(float windowX, float windowY) {
    if (held_) {
        touches_.Move(kFingerId, ToScreen(windowX, windowY));
    }
}

void MouseTouch::ButtonUp(float windowX, float windowY) {
    // An up that arrives after FocusLost has already cancelled the touch stops here.
    if (!held_) {
        return;
    }
    held_ = false;
    touches_.Release(kFingerId, ToScreen(windowX, windowY));
}

void MouseTouch::FocusLost() {
    if (!held_) {
        return;
    }
    held_ = false;
    touches_.Cancel(kFingerId);
}

}  // namespace kiln
