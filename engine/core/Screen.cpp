#include "engine/core/Screen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace kiln {

std::string Screen::SizeProblem(int width, int height) {
    if (width > kMaxSide || height > kMaxSide) {
        return fmt::format("{} x {} pixels has a side over {}", width, height, kMaxSide);
    }
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    if (pixels > kMaxPixels) {
        return fmt::format("{} x {} pixels is {} pixels, more than {}", width, height, pixels, kMaxPixels);
    }
    return {};
}

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (std::string problem = SizeProblem(width, height); !problem.empty()) {
        throw std::invalid_argument("Screen: cannot set the size: " + problem);
    }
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
