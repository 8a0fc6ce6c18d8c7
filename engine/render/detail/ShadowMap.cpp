/*
 * Holds a square grid of light-space depths and tells how lit a point is by comparing its depth
 * with the stored ones. Until Resize has run, size_ is 0, so every lookup falls outside the grid
 * and reads as lit.
 */
#include "engine/render/detail/ShadowMap.h"

#include <cmath>

namespace kiln {

void ShadowMap::Resize(int size) {
    if (size != size_) {
        size_ = size;
        depth_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 1.0f);
    }
}

float ShadowMap::Visibility(float x, float y, float z) const {
    // Negated so that NaN also returns lit; the limits keep the float-to-int casts in range.
    if (!(x > -1e6f && x < 1e6f && y > -1e6f && y < 1e6f)) {
        return 1;
    }
    // Texel centres sit at halves: x = 10.75 gives tx = 10.25, so columns 10 and 11 weigh 0.75 and
    // 0.25.
    const float tx = x - 0.5f;
    const float ty = y - 0.5f;
    const float fx0 = std::floor(tx);
    const float fy0 = std::floor(ty);
    const float wx = tx - fx0;
    const float wy = ty - fy0;
    const int x0 = static_cast<int>(fx0);
    const int y0 = static_cast<int>(fy0);
    const float reference = z - bias;
    auto lit = [&](int sx, int sy) {
        if (sx < 0 || sy < 0 || sx >= size_ || sy >= size_) {
            return 1.0f;
        }
        return reference <= depth_[static_cast<std::size_t>(sy) * static_cast<std::size_t>(size_) +
                                   static_cast<std::size_t>(sx)]
                   ? 1.0f
                   : 0.0f;
    };
    if (hard) {
        return lit(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }
    const float bottom = lit(x0, y0) + (lit(x0 + 1, y0) - lit(x0, y0)) * wx;
    const float top = lit(x0, y0 + 1) + (lit(x0 + 1, y0 + 1) - lit(x0, y0 + 1)) * wx;
    return bottom + (top - bottom) * wy;
}

}  // namespace kiln
