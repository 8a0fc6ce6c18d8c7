#pragma once

#include <cstdint>

#include "engine/render/detail/EdgeWalk.h"
#include "engine/render/detail/Simd.h"

namespace kiln::triangle_kernel {

// The coverage of a small triangle row by row, as a bit for each of its first 16 columns: the three edge
// functions evaluated at every column at once and stepped down the rows in 32-bit integers. Exact, like
// EdgeWalk, so both give the same pixels; this one skips the divisions that make EdgeWalk's set-up costly
// for a triangle a few pixels across.
struct EdgeMask {
    static constexpr int kColumns = 16;
    // Rows of a small triangle's box at most: with this and kColumns, every edge value stays far inside 32
    // bits (|value| below 2^29 for a box of 17 x 65 pixels in 24.8 fixed point).
    static constexpr int kRows = 64;

    // Whether a triangle whose box spans these 24.8 extents, filling `columns` columns, can use a mask.
    static bool Fits(std::int64_t extentX, std::int64_t extentY, int columns) {
        return columns <= kColumns && extentX <= (kColumns + 1) * 256 && extentY <= (kRows + 1) * 256;
    }

    // Edge values at columns 0 to 15 of row `row` (counted from the triangle's corner); `allowed` the
    // columns the clipped box keeps.
    void Start(const Edge (&edges)[3], int row, int columns, std::uint32_t allowed) {
        groups_ = (columns + 3) / 4;
        allowed_ = allowed;
        for (int k = 0; k < 3; ++k) {
            row_[k] = static_cast<std::int32_t>(edges[k].value + edges[k].stepY * row);
            step_[k] = static_cast<std::int32_t>(edges[k].stepY);
            const auto across = static_cast<std::int32_t>(edges[k].stepX);
            std::int32_t offset = 0;
            for (int c = 0; c < groups_ * 4; ++c) {
                column_[k][c] = offset;
                offset += across;
            }
        }
    }

    // The covered columns of the current row: bit c for column c.
    std::uint32_t Row() const {
        std::uint32_t outside = 0;
#if KILN_SSE2
        const __m128i row0 = _mm_set1_epi32(row_[0]);
        const __m128i row1 = _mm_set1_epi32(row_[1]);
        const __m128i row2 = _mm_set1_epi32(row_[2]);
        for (int g = 0; g < groups_; ++g) {
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_add_epi32(row0, Load(column_[0] + g * 4)),
                                                          _mm_add_epi32(row1, Load(column_[1] + g * 4))),
                                             _mm_add_epi32(row2, Load(column_[2] + g * 4)));
            outside |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(any))) << (g * 4);
        }
#else
        for (int c = 0; c < groups_ * 4; ++c) {
            const std::int32_t any =
                (row_[0] + column_[0][c]) | (row_[1] + column_[1][c]) | (row_[2] + column_[2][c]);
            outside |= any < 0 ? 1u << c : 0u;
        }
#endif
        return ~outside & allowed_;
    }

    void Next() {
        row_[0] += step_[0];
        row_[1] += step_[1];
        row_[2] += step_[2];
    }

private:
#if KILN_SSE2
    static __m128i Load(const std::int32_t* p) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
    }
#endif

    // The edge values at column 0 of the current row, their steps down a row, and their offsets at each
    // column.
    std::int32_t row_[3];
    std::int32_t step_[3];
    alignas(16) std::int32_t column_[3][kColumns];
    int groups_ = 0;
    std::uint32_t allowed_ = 0;
};

}  // namespace kiln::triangle_kernel
