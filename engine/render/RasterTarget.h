#pragma once

#include <cstdint>

#include "engine/render/RectInt.h"

namespace kiln {

// The buffers one draw writes: colour and depth (either may be absent), both `width` pixels a row, rows
// bottom first; the viewport the clip space maps onto, and the scissor, the part of it filled (empty: all).
struct RasterTarget {
    std::uint32_t* color = nullptr;
    float* depth = nullptr;
    int width = 0;
    int height = 0;
    RectInt viewport;
    RectInt scissor;
};

}  // namespace kiln
