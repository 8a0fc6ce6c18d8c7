/*
 * Turns a prepared draw's clip-space triangles into calls of a pixel kernel chosen by the draw's
 * state. Project runs first and stores in the draw, for each vertex, two outside codes and, where
 * no clipping is needed, a screen position and scaled attributes. TriangleRows and FillTriangle
 * then only read the draw, so several Rasterizer objects can work on it at once, each counting
 * into its own stats_. Triangles inside the guard band use the stored vertices directly; the
 * others are clipped and projected afresh on each fill.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/render/VertexStage.h"
#include "engine/render/detail/TriangleKernel.h"

namespace kiln {
namespace {

using Projected = Rasterizer::Projected;
constexpr int kMax = Rasterizer::kMaxAttributes;

// Triangles reaching beyond this many viewports (in clip space) are clipped, so that fixed-point screen
// positions stay far inside the 32-bit range.
constexpr float kGuardBand = 8.0f;

// Reject codes: outside the view volume. Clip codes: outside the guard band or the depth range.
enum : std::uint8_t {
    // One bit a side, so codes combine: the AND of three corners finds a side they are all beyond,
    // the OR finds the planes to clip against.
    kLeft = 1,
    kRight = 2,
    kBottom = 4,
    kTop = 8,
    kNear = 16,
    kFar = 32,
    // The six side bits add up to 63 at most, so no finite point can produce this value by itself.
    kBroken = 0xFF,
};

// Tests against the exact view volume: -w to w in x and y, 0 to w in z. With w = 2, a point at x =
// 10 gets kRight.
std::uint8_t RejectCode(const glm::vec4& p) {
    std::uint8_t code = 0;
    code |= p.x < -p.w ? kLeft : 0;
    code |= p.x > p.w ? kRight : 0;
    code |= p.y < -p.w ? kBottom : 0;
    code |= p.y > p.w ? kTop : 0;
    code |= p.z < 0 ? kNear : 0;
    code |= p.z > p.w ? kFar : 0;
    // A position with a NaN or infinity drops every triangle that uses it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w)) {
        // Comparisons with a NaN are false, so without this a NaN position would look as if it
        // were inside.
        code = kBroken;
    }
    return code;
}

// Zero means the vertex can be projected as it stands. With w = 2 the band reaches 16, so x = 10
// is rejected on the right by RejectCode but needs no clipping here. A negative w always gives a
// depth bit, because z cannot be both at least 0 and at most w.
std::uint8_t ClipCode(const glm::vec4& p) {
    const float g = kGuardBand * p.w;
    std::uint8_t code = 0;
    code |= p.x < -g ? kLeft : 0;
    code |= p.x > g ? kRight : 0;
    code |= p.y < -g ? kBottom : 0;
    code |= p.y > g ? kTop : 0;
    code |= p.z < 0 ? kNear : 0;
    code |= p.z > p.w ? kFar : 0;
    return code;
}

using triangle_kernel::FillTriangle;
using triangle_kernel::Tri;
using Kernel = void (*)(Tri, const RasterState&, const RasterTarget&, Rasterizer::Stats&);

template <std::size_t Sample, std::size_t... I>
constexpr std::array<Kernel, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    constexpr auto kMode = static_cast<TextureSampler::Mode>(Sample);
    return {&FillTriangle<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0, kMode>...};
}

// By feature bits, then by sampling mode (only textured kernels differ between modes).
constexpr std::array<std::array<Kernel, 32>, 4> kKernels = {
    MakeKernels<0>(std::make_index_sequence<32>()), MakeKernels<1>(std::make_index_sequence<32>()),
    MakeKernels<2>(std::make_index_sequence<32>()), MakeKernels<3>(std::make_index_sequence<32>())};

// The bit order must match the template arguments in MakeKernels: a textured, blended draw gives 1
// + 16 = 17. Untextured draws use mode 0 whatever their sampler holds.
Kernel PickKernel(const RasterState& s) {
    const std::size_t index = (s.textured ? 1u : 0u) | (s.colored ? 2u : 0u) | (s.shadowed ? 4u : 0u) |
                              (s.alphaTest ? 8u : 0u) | (s.blend ? 16u : 0u);
    const std::size_t mode = s.textured ? static_cast<std::size_t>(s.sampler.mode) : 0;
    return kKernels[mode][index];
}

// A corner during clipping: attributes are not yet divided by w, so both members can be
// interpolated linearly in clip space.
struct ClipVertex {
    glm::vec4 p;
    float a[kMax];
};

// Signed distance, at least 0 on the inner side. Plane numbers must follow the order of kPlaneBits
// in ClipPolygon.
float PlaneDistance(const glm::vec4& p, int plane) {
    const float g = kGuardBand * p.w;
    switch (plane) {
        case 0:
            return p.z;
        case 1:
            return p.w - p.z;
        case 2:
            return g + p.x;
        case 3:
            return g - p.x;
        case 4:
            return g + p.y;
        default:
            return g - p.y;
    }
}

// Sutherland-Hodgman against the depth range and the guard band; returns the vertex count.
int ClipPolygon(ClipVertex* poly, int count, std::uint8_t codes, int attributes) {
    // Each plane adds at most one corner to a convex polygon, so a triangle cut by six planes has
    // at most 3 + 6 = 9. The caller's poly needs the same room.
    ClipVertex scratch[9];
    ClipVertex* in = poly;
    ClipVertex* out = scratch;
    static constexpr std::uint8_t kPlaneBits[6] = {kNear, kFar, kLeft, kRight, kBottom, kTop};
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        // When no original corner is outside this plane, no point made between them can be either,
        // so the pass is skipped.
        if ((codes & kPlaneBits[plane]) == 0) {
            continue;
        }
        int made = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % count];
            const float da = PlaneDistance(a.p, plane);
            const float db = PlaneDistance(b.p, plane);
            if (da >= 0) {
                out[made++] = a;
            }
            if ((da >= 0) != (db >= 0)) {
                // One distance is at least 0 and the other below it, so the divisor is never zero.
                // With da = 3 and db = -1 the crossing lies at t = 0.75 of the way from a to b.
                const float t = da / (da - db);
                ClipVertex& m = out[made++];
                m.p = a.p + (b.p - a.p) * t;
                for (int k = 0; k < attributes; ++k) {
                    m.a[k] = a.a[k] + (b.a[k] - a.a[k]) * t;
                }
            }
        }
        count = made;
        std::swap(in, out);
    }
    // The buffers swap after each pass, so after an odd number of passes the result sits in
    // scratch and must be copied back.
    if (in != poly) {
        std::copy(in, in + count, poly);
    }
    return count;
}

}  // namespace

namespace {

// Maps -w..w onto the viewport in 24.8 fixed point: the middle of a viewport 100 wide at x = 0 is
// 50, stored as 12800. Attributes are multiplied by 1/w because a/w and 1/w vary linearly across
// the screen, while the attributes themselves do not under perspective.
void ProjectVertex(const glm::vec4& clip, const float* attributes, int count, const RectInt& vp,
                   Rasterizer::Projected& out, float* outAttributes) {
    const float q = 1.0f / clip.w;
    const float sx = (clip.x * q * 0.5f + 0.5f) * static_cast<float>(vp.width) + static_cast<float>(vp.x);
    const float sy = (clip.y * q * 0.5f + 0.5f) * static_cast<float>(vp.height) + static_cast<float>(vp.y);
    out.x = static_cast<std::int32_t>(std::floor(sx * 256.0f + 0.5f));
    out.y = static_cast<std::int32_t>(std::floor(sy * 256.0f + 0.5f));
    out.z = clip.z * q;
    out.q = q;
    for (int k = 0; k < count; ++k) {
        outAttributes[k] = attributes[k] * q;
    }
}

// Checks once per draw what later code indexes without asking: enough attributes for each vertex,
// no more than the fixed arrays hold, and a usable texture or shadow map. An empty triangle list
// also fails here.
bool Rasterisable(const PreparedDraw& draw) {
    const RasterState& state = draw.state;
    const int n = state.attributeCount();
    if (draw.triangles.size() < 3 || draw.clip.empty() || n > kMax ||
        draw.attributes.size() < draw.clip.size() * static_cast<std::size_t>(n)) {
        return false;
    }
    if (state.textured &&
        (state.sampler.texels == nullptr || state.sampler.width <= 0 || state.sampler.height <= 0)) {
        return false;
    }
    return !(state.shadowed && (state.shadow == nullptr || !state.colored));
}

// Whether a triangle can draw at all: its corners are in range, none failed to project, and no clip plane
// has all three outside.
bool CanDraw(const PreparedDraw& draw, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    const std::size_t count = draw.clip.size();
    if (i0 >= count || i1 >= count || i2 >= count) {
        return false;
    }
    // Corners with codes 1, 5 and 9 share the left bit and are dropped; 1, 2 and 0 share none and
    // stay, since the triangle may cross the view. kBroken needs its own tests, as 0xFF AND 0 is
    // 0.
    return (draw.reject[i0] & draw.reject[i1] & draw.reject[i2]) == 0 && draw.reject[i0] != kBroken &&
           draw.reject[i1] != kBroken && draw.reject[i2] != kBroken;
}

// Back faces of one-sided draws and slivers of no area fill nothing.
bool FillsNothing(const PreparedDraw& draw, const Rasterizer::Projected& a, const Rasterizer::Projected& b,
                  const Rasterizer::Projected& c) {
    // Twice the signed area, positive when the corners run counter-clockwise with y up: (0,0),
    // (256,0), (0,256) gives 65536, a back face. The products are taken in 64 bits so they cannot
    // overflow.
    const std::int64_t area = static_cast<std::int64_t>(b.x - a.x) * (c.y - a.y) -
                              static_cast<std::int64_t>(c.x - a.x) * (b.y - a.y);
    return area == 0 || (area > 0 && draw.state.cull == RasterState::Cull::Back);
}

}  // namespace

// Must finish before any other thread reads the draw. Fill later needs a target with this same
// viewport, because clipped triangles are projected from target.viewport.
void Rasterizer::Project(PreparedDraw& draw, const RectInt& viewport) {
    draw.ready = Rasterisable(draw) && !viewport.empty();
    if (!draw.ready) {
        return;
    }
    const int n = draw.state.attributeCount();
    const std::size_t count = draw.clip.size();
    draw.projected.resize(count);
    draw.scaled.resize(count * static_cast<std::size_t>(n));
    draw.reject.resize(count);
    draw.codes.resize(count);
    // Starts as an empty range, which each projected vertex widens.
    draw.firstRow = viewport.yMax();
    draw.lastRow = viewport.y - 1;
    bool clipped = false;
    for (std::size_t i = 0; i < count; ++i) {
        draw.reject[i] = RejectCode(draw.clip[i]);
        draw.codes[i] =
            draw.reject[i] == kBroken ? static_cast<std::uint8_t>(kBroken) : ClipCode(draw.clip[i]);
        // The projected and scaled slots of such a vertex are not written, so readers must check
        // its code first. Broken vertices do not count as clipped, since no triangle using them is
        // drawn.
        if (draw.codes[i] != 0) {
            clipped = clipped || draw.reject[i] != kBroken;
            continue;
        }
        Projected& p = draw.projected[i];
        ProjectVertex(draw.clip[i], draw.attributes.data() + i * static_cast<std::size_t>(n), n, viewport, p,
                      draw.scaled.data() + i * static_cast<std::size_t>(n));
        // Pixel centres lie at 128 within each 256 units; the floor and the row after it enclose
        // the vertex.
        draw.firstRow = std::min(draw.firstRow, (p.y - 128) >> 8);
        draw.lastRow = std::max(draw.lastRow, ((p.y - 128) >> 8) + 1);
    }
    // Corners made by clipping are unknown here, so the draw claims each row of the viewport.
    if (clipped) {
        draw.firstRow = viewport.y;
        draw.lastRow = viewport.yMax() - 1;
    }
}

// Needs a draw that Project left ready. The rows count only when 1 is returned, and for unclipped
// triangles they may lie outside the viewport, as the guard band is wider than it.
int Rasterizer::TriangleRows(const PreparedDraw& draw, std::size_t triangle, int& first, int& last) {
    const std::uint32_t i0 = draw.triangles[triangle * 3];
    const std::uint32_t i1 = draw.triangles[triangle * 3 + 1];
    const std::uint32_t i2 = draw.triangles[triangle * 3 + 2];
    if (!CanDraw(draw, i0, i1, i2)) {
        return 0;
    }
    if ((draw.codes[i0] | draw.codes[i1] | draw.codes[i2]) != 0) {
        first = draw.firstRow;
        last = draw.lastRow;
        return 1;
    }
    const Projected& a = draw.projected[i0];
    const Projected& b = draw.projected[i1];
    const Projected& c = draw.projected[i2];
    if (FillsNothing(draw, a, b, c)) {
        return 0;
    }
    // Rounds up to the first row centre at or above the lowest corner, and down for the last.
    // Heights 130 to 380 give first 1 and last 0: the triangle slips between two centres and fills
    // nothing.
    first = -((128 - std::min({a.y, b.y, c.y})) >> 8);
    last = (std::max({a.y, b.y, c.y}) - 128) >> 8;
    return first <= last ? 1 : 0;
}

void Rasterizer::Fill(const PreparedDraw& draw, const RasterTarget& target) {
    if (!draw.ready) {
        return;
    }
    for (std::size_t t = 0; t < draw.triangles.size() / 3; ++t) {
        FillTriangle(draw, t, target);
    }
}

// An empty scissor means the whole viewport, whereas a scissor that misses the viewport leaves
// nothing to fill.
void Rasterizer::FillTriangle(const PreparedDraw& draw, std::size_t triangle, const RasterTarget& target) {
    const RectInt clip = target.scissor.empty() ? target.viewport : target.scissor.Intersect(target.viewport);
    if (!draw.ready || clip.empty()) {
        return;
    }
    const int n = draw.state.attributeCount();
    const std::uint32_t i0 = draw.triangles[triangle * 3];
    const std::uint32_t i1 = draw.triangles[triangle * 3 + 1];
    const std::uint32_t i2 = draw.triangles[triangle * 3 + 2];
    if (!CanDraw(draw, i0, i1, i2)) {
        return;
    }
    const Kernel kernel = PickKernel(draw.state);
    const std::uint8_t codes = draw.codes[i0] | draw.codes[i1] | draw.codes[i2];
    const auto at = [&](std::uint32_t i) { return draw.scaled.data() + i * static_cast<std::size_t>(n); };
    if (codes == 0) {
        const Projected& a = draw.projected[i0];
        const Projected& b = draw.projected[i1];
        const Projected& c = draw.projected[i2];
        // Back faces and slivers go before the kernel's set-up: about half of a closed mesh's triangles.
        if (FillsNothing(draw, a, b, c)) {
            return;
        }
        // Only pointers are passed, so the draw's arrays must not be resized while it is being
        // filled.
        Tri tri{{&a, &b, &c}, {at(i0), at(i1), at(i2)}};
        kernel(tri, draw.state, target, stats_);
        return;
    }
    ClipVertex poly[9];
    const std::uint32_t ids[3] = {i0, i1, i2};
    for (int k = 0; k < 3; ++k) {
        poly[k].p = draw.clip[ids[k]];
        std::copy_n(draw.attributes.data() + ids[k] * static_cast<std::size_t>(n), n, poly[k].a);
    }
    const int made = ClipPolygon(poly, 3, codes, n);
    if (made < 3) {
        return;
    }
    Projected projected[9];
    float scaled[9][kMax];
    for (int k = 0; k < made; ++k) {
        ProjectVertex(poly[k].p, poly[k].a, n, target.viewport, projected[k], scaled[k]);
    }
    // Clipping keeps the polygon convex, so a fan from corner 0 covers it: five corners give
    // 0-1-2, 0-2-3 and 0-3-4.
    for (int k = 1; k + 1 < made; ++k) {
        Tri tri{{&projected[0], &projected[k], &projected[k + 1]}, {scaled[0], scaled[k], scaled[k + 1]}};
        kernel(tri, draw.state, target, stats_);
    }
}

}  // namespace kiln
