#pragma once

#include <glm/vec2.hpp>

namespace kiln {

// The window's pointer onto the game's screen. The window reports in its own pixels (y up from the bottom
// edge, possibly another size than the game's screen, and resized by the person); this scales them onto
// screen pixels. What a press or a move then does is the app's business.
class WindowPointer {
public:
    WindowPointer(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // Sizes of zero or below are ignored.
    void SetWindowSize(int width, int height, int screenWidth, int screenHeight);
    glm::vec2 ToScreen(float windowX, float windowY) const;

private:
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace kiln
