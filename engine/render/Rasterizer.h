#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/RasterTarget.h"
#include "engine/render/detail/RasterState.h"

namespace kiln {

struct PreparedDraw;

// Fills triangles into a RasterTarget, one after another in index order, so the same input gives the
// same pixels on every run. Coverage is decided in 24.8 fixed point at pixel centres with a top-left rule:
// a pixel on an edge shared by two triangles is filled by exactly one of them, none twice, and nothing is
// anti-aliased. A triangle's front is the side from which its vertices appear clockwise on screen.
// Drawing is two steps: Project a prepared draw once for its viewport (from any thread), then Fill its
// triangles into one or more scissored parts of the target.
class Rasterizer {
public:
    static constexpr int kMaxAttributes = 12;

    struct Stats {
        std::size_t triangles = 0;  // submitted
        std::size_t drawn = 0;      // reached pixel filling
        std::size_t pixels = 0;     // passed the depth test
    };

    // Projected vertex: fixed-point screen position, depth and 1/w.
    struct Projected {
        std::int32_t x;
        std::int32_t y;
        float z;
        float q;
    };

    // Screen positions of the draw's vertices for the viewport, and the rows its triangles may reach.
    static void Project(PreparedDraw& draw, const RectInt& viewport);
    // The rows one triangle of a projected draw may fill; 0 when it fills nothing.
    static int TriangleRows(const PreparedDraw& draw, std::size_t triangle, int& first, int& last);

    void Fill(const PreparedDraw& draw, const RasterTarget& target);
    void FillTriangle(const PreparedDraw& draw, std::size_t triangle, const RasterTarget& target);

    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    Stats stats_;
};

}  // namespace kiln
