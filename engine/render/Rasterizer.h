#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/RasterState.h"
#include "engine/render/RasterTarget.h"

namespace kiln {

// Fills triangles into a RasterTarget, one after another in index order, so the same input gives the
// same pixels on every run. Coverage is decided in 24.8 fixed point at pixel centres with a top-left rule:
// a pixel on an edge shared by two triangles is filled by exactly one of them, none twice, and nothing is
// anti-aliased. A triangle's front is the side from which its vertices appear clockwise on screen.
class Rasterizer {
public:
    static constexpr int kMaxAttributes = 12;

    struct Stats {
        std::size_t triangles = 0;  // submitted
        std::size_t drawn = 0;      // reached pixel filling
        std::size_t pixels = 0;     // passed the depth test
    };

    // clip: the clip-space position of each vertex (x, y in -w..w across the viewport, depth z in 0..w);
    // attributes: state.attributeCount() floats a vertex, in the order RasterState gives.
    void Draw(std::span<const glm::vec4> clip, std::span<const float> attributes,
              std::span<const std::uint32_t> indices, const RasterState& state, const RasterTarget& target);

    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    // Projected vertex: fixed-point screen position, depth and 1/w. Public for the triangle kernels.
    struct Projected {
        std::int32_t x;
        std::int32_t y;
        float z;
        float q;
    };

private:
    void Project(const glm::vec4& clip, const float* attributes, int count, const RasterTarget& target,
                 Projected& out, float* outAttributes) const;

    Stats stats_;
    std::vector<Projected> projected_;
    std::vector<float> scaled_;
    std::vector<std::uint8_t> reject_;
    std::vector<std::uint8_t> clipCodes_;
};

}  // namespace kiln
