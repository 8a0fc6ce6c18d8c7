#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RectInt.h"

namespace kiln {

// Whole-rectangle pixel work on RGBA8 images.
namespace image_ops {

// Blends two RGBA8 words channel by channel; weight 0 gives a, 256 gives b.
inline std::uint32_t Lerp8(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return rb | ag;
}

// The part of `rect` inside the image, filled with one word.
void FillRect(PixelBuffer& image, const RectInt& rect, std::uint32_t pixel);
void FillRect(std::vector<float>& depth, int width, const RectInt& rect, float value);
// Stretches the whole source over `rect` of the target, sampling at pixel centres.
void Stretch(const PixelBuffer& source, bool bilinear, PixelBuffer& target, const RectInt& rect);

}  // namespace image_ops
}  // namespace kiln
