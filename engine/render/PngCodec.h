#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace kiln {

// PNG in and out through libspng. Images are RGBA8 with rows bottom first; PNG keeps its rows top first.
class PngCodec {
public:
    // The largest side a decoded PNG may have.
    static constexpr std::uint32_t kMaxSide = 16384;

    // Any PNG colour type and depth, as RGBA8. Empty with `error` set on failure.
    static PixelBuffer Decode(std::span<const std::uint8_t> png, std::string& error);
    // 8-bit RGB, or RGBA when `alpha`. Empty with `error` set on failure.
    static std::vector<std::uint8_t> Encode(const PixelBuffer& image, bool alpha, std::string& error);
};

}  // namespace kiln
