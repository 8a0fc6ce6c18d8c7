/*
 * Keeps the pixel store at width times height words: Resize turns negative sides into zero and
 * overwrites old pixels with the fill, and Release empties the store and zeroes both sides.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace kiln {

Image::Image(int width, int height, std::uint32_t fill) {
    Resize(width, height, fill);
}

void Image::Resize(int width, int height, std::uint32_t fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void Image::Fill(std::uint32_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Image::Release() {
    width_ = 0;
    height_ = 0;
    pixels_ = {};
}

}  // namespace kiln
