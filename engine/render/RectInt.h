/*
 * Holds a pixel rectangle whose far edges are exclusive, so one of width 4 at x = 2 covers columns
 * 2 to 5 and touches, without overlapping, one that starts at its xMax.
 */
#pragma once

#include <algorithm>

namespace kiln {

// A rectangle of whole pixels from its bottom-left corner, y up.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(const RectInt& other) const {
        return other.x >= x && other.y >= y && other.xMax() <= xMax() && other.yMax() <= yMax();
    }
    // Rectangles that do not meet give a width or height of 0, not a negative one.
    RectInt Intersect(const RectInt& other) const {
        const int x0 = std::max(x, other.x);
        const int y0 = std::max(y, other.y);
        const int x1 = std::min(xMax(), other.xMax());
        const int y1 = std::min(yMax(), other.yMax());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace kiln
