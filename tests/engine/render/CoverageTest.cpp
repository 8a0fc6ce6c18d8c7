#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/VertexStage.h"

namespace kiln::testing {
namespace {

// Triangles given straight in 24.8 fixed-point pixels (clip space with w = 1 over a viewport whose
// projection is exact), filled one colour each, against a pixel-by-pixel evaluation of the fill rule.
constexpr int kSize = 96;

struct FixedTriangle {
    std::int64_t x[3];
    std::int64_t y[3];
};

// The rule the rasteriser documents: a pixel is filled when its centre is inside a front-facing triangle,
// or on an edge that is the top or the left one.
bool Covers(const FixedTriangle& t, int px, int py) {
    const std::int64_t cx = static_cast<std::int64_t>(px) * 256 + 128;
    const std::int64_t cy = static_cast<std::int64_t>(py) * 256 + 128;
    // Clockwise on screen is the front: walk it anticlockwise, as a positive area.
    const int order[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
        const int a = order[k];
        const int b = order[(k + 1) % 3];
        const std::int64_t dx = t.x[b] - t.x[a];
        const std::int64_t dy = t.y[b] - t.y[a];
        const std::int64_t e = dx * (cy - t.y[a]) - dy * (cx - t.x[a]);
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        if (e < 0 || (e == 0 && !topLeft)) {
            return false;
        }
    }
    return true;
}

// A fixed-seed generator, so a failure names the same triangle every run.
struct Lcg {
    std::uint32_t state = 12345;
    int Next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    }
};

std::vector<FixedTriangle> Triangles() {
    std::vector<FixedTriangle> out;
    Lcg random;
    // Extents from a sliver to well past the small-triangle box, some corners on pixel centres and edges.
    for (int extent : {1, 3, 8, 15, 16, 17, 40, 90}) {
        for (int n = 0; n < 60; ++n) {
            FixedTriangle t{};
            const int ox = random.Next((kSize - std::min(extent, kSize - 1)) * 256);
            const int oy = random.Next((kSize - std::min(extent, kSize - 1)) * 256);
            for (int k = 0; k < 3; ++k) {
                const bool snapped = n % 5 == 0;
                const int jx = random.Next(extent * 256 + 1);
                const int jy = random.Next(extent * 256 + 1);
                t.x[k] = ox + (snapped ? (jx & ~255) + 128 : jx);
                t.y[k] = oy + (snapped ? (jy & ~255) : jy);
            }
            const std::int64_t area =
                (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
            if (area > 0) {
                std::swap(t.x[1], t.x[2]);
                std::swap(t.y[1], t.y[2]);
            }
            out.push_back(t);
        }
    }
    return out;
}

void ExpectRuleHolds(const RectInt& scissor) {
    const std::vector<FixedTriangle> triangles = Triangles();
    std::vector<std::uint32_t> picture(kSize * kSize, 0);
    Rasterizer rasterizer;
    for (std::size_t index = 0; index < triangles.size(); ++index) {
        const FixedTriangle& t = triangles[index];
        PreparedDraw draw;
        draw.state.flatColor = static_cast<std::uint32_t>(index + 1);
        draw.state.depthTest = false;
        draw.state.depthWrite = false;
        for (int k = 0; k < 3; ++k) {
            // Exact in float: multiples of 1/256 pixel over a 96-pixel viewport.
            const float x = static_cast<float>(t.x[k]) / 256.0f / kSize * 2 - 1;
            const float y = static_cast<float>(t.y[k]) / 256.0f / kSize * 2 - 1;
            draw.clip.push_back({x, y, 0.5f, 1});
        }
        static const std::uint32_t kIndices[3] = {0, 1, 2};
        draw.triangles = kIndices;
        RasterTarget target{picture.data(), nullptr, kSize, kSize, RectInt{0, 0, kSize, kSize}, scissor};
        Rasterizer::Project(draw, target.viewport);
        rasterizer.Fill(draw, target);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool inside =
                    x >= scissor.x && x < scissor.xMax() && y >= scissor.y && y < scissor.yMax();
                const bool expected = inside && Covers(t, x, y);
                const bool filled = picture[static_cast<std::size_t>(y * kSize + x)] == index + 1;
                ASSERT_EQ(filled, expected)
                    << "triangle " << index << " pixel " << x << "," << y << " corners (" << t.x[0] << ","
                    << t.y[0] << ") (" << t.x[1] << "," << t.y[1] << ") (" << t.x[2] << "," << t.y[2] << ")";
            }
        }
    }
}

TEST(Coverage, SmallAndLargeTrianglesFillExactlyThePixelsTheRuleNames) {
    ExpectRuleHolds(RectInt{0, 0, kSize, kSize});
}

TEST(Coverage, AScissorBandKeepsTheRuleInsideItAndNothingOutside) {
    ExpectRuleHolds(RectInt{5, 21, 70, 13});
}

}  // namespace
}  // namespace kiln::testing
