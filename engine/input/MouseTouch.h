#pragma once

#include <glm/vec2.hpp>

#include "engine/input/TouchInput.h"

namespace kiln {

// The window's mouse as one finger: the left button down is a touch, moves while it is held are moves.
// The window reports in its own pixels (y up from the bottom edge, possibly another size than the game's
// screen); this scales them onto screen pixels.
class MouseTouch {
public:
    static constexpr int kFingerId = 0;

    MouseTouch(TouchInput& touches, int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // Sizes of zero or below are ignored.
    void SetWindowSize(int width, int height, int screenWidth, int screenHeight);
    glm::vec2 ToScreen(float windowX, float windowY) const;

    void ButtonDown(float windowX, float windowY);
    void Motion(float windowX, float windowY);
    void ButtonUp(float windowX, float windowY);
    // Focus lost while the button was held: the touch is cancelled.
    void FocusLost();

    bool held() const { return held_; }

private:
    TouchInput& touches_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool held_ = false;
};

}  // namespace kiln
