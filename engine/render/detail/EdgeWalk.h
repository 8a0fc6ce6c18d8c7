#pragma once

#include <algorithm>
#include <cstdint>

namespace kiln::triangle_kernel {

struct Edge {
    // The edge function at the centre of the triangle's corner pixel, minus one unless the edge is top or
    // left (so that ">= 0" is the fill rule); its steps for one pixel right and one row up.
    std::int64_t value;
    std::int64_t stepX;
    std::int64_t stepY;
};

// An edge's bound on the pixels of each row, stepped down the rows in exact integer arithmetic: for an edge
// whose function rises along the row the first pixel inside, for one that falls the last, for a flat
// one whether the whole row is inside.
struct EdgeWalk {
    int kind = 0;  // +1 first pixel, -1 last pixel, 0 all or nothing
    std::int64_t q = 0;
    std::int64_t r = 0;
    std::int64_t dq = 0;
    std::int64_t dr = 0;
    std::int64_t d = 1;

    // floor(a / b) and its remainder for b > 0, from a floating estimate corrected exactly.
    static void Divide(std::int64_t a, std::int64_t b, std::int64_t& q, std::int64_t& r) {
        q = static_cast<std::int64_t>(static_cast<double>(a) / static_cast<double>(b));
        r = a - q * b;
        while (r < 0) {
            --q;
            r += b;
        }
        while (r >= b) {
            ++q;
            r -= b;
        }
    }

    // `value` is the biased edge function at column 0 of the first row, stepX and stepY its steps.
    void Start(std::int64_t value, std::int64_t stepX, std::int64_t stepY) {
        if (stepX == 0) {
            kind = 0;
            q = value;
            dq = stepY;
            return;
        }
        if (stepX > 0) {
            // First i with value + stepX i >= 0: ceil(-value / stepX) = floor((-value + stepX - 1) / stepX).
            kind = 1;
            d = stepX;
            Divide(-value + stepX - 1, d, q, r);
            Divide(-stepY, d, dq, dr);
        } else {
            // Last i with value + stepX i >= 0: floor(value / -stepX).
            kind = -1;
            d = -stepX;
            Divide(value, d, q, r);
            Divide(stepY, d, dq, dr);
        }
    }

    // Narrows [lo, hi] for the current row; false when the row is outside altogether.
    bool Limit(std::int64_t& lo, std::int64_t& hi) const {
        if (kind == 0) {
            return q >= 0;
        }
        if (kind > 0) {
            lo = std::max(lo, q);
        } else {
            hi = std::min(hi, q);
        }
        return true;
    }

    void Next() {
        if (kind == 0) {
            q += dq;
            return;
        }
        q += dq;
        r += dr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

}  // namespace kiln::triangle_kernel
