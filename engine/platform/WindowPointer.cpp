/*
 * Scales window positions to screen pixels with one factor per axis, kept until the next valid
 * size.
 */
#include "engine/platform/WindowPointer.h"

namespace kiln {

WindowPointer::WindowPointer(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    SetWindowSize(windowWidth, windowHeight, screenWidth, screenHeight);
}

void WindowPointer::SetWindowSize(int width, int height, int screenWidth, int screenHeight) {
    // Keeps the previous scale and avoids dividing by zero.
    if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    // A 1280 wide window on a 1920 wide screen gives 1.5, so x 100 becomes 150.
    scaleX_ = static_cast<float>(screenWidth) / static_cast<float>(width);
    scaleY_ = static_cast<float>(screenHeight) / static_cast<float>(height);
}

glm::vec2 WindowPointer::ToScreen(float windowX, float windowY) const {
    return {windowX * scaleX_, windowY * scaleY_};
}

}  // namespace kiln
