/*
 * Keeps the screen's size, safe area and render scale consistent, raising the change count when a
 * size is set or the orientation turns.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <utility>

namespace kiln {

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The arguments are portrait sides: 540 by 1200 is stored in landscape as 1200 by 540.
    if (orientation_ == ScreenOrientation::LandscapeLeft) {
        std::swap(width, height);
    }
    width_ = width;
    height_ = height;
    safeArea_ = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    ++changes_;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (orientation == orientation_) {
        return;
    }
    orientation_ = orientation;
    std::swap(width_, height_);
    safeArea_ = Rect{safeArea_.y, safeArea_.x, safeArea_.height, safeArea_.width};
    ++changes_;
}

void Screen::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.1f, 1.0f);
}

}  // namespace kiln
