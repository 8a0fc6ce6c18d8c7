/*
 * Fills one triangle into the colour and depth buffers, from corners in 1/256 pixel units and a
 * list of attributes per corner. The setup orients the corners, clips the bounding box, and builds
 * three edge functions for coverage and linear planes for depth, q and the attributes. Coverage
 * comes from bit masks for a small triangle and from edge walks otherwise; both pass a covered row
 * to the same shading step as a first and last column. That step tests depth, computes the values
 * of the pixels that survive and hands them to the writer.
 */
#pragma once

// The pixel-filling inner loop of the rasteriser, one instantiation per combination of features so that
// the loop carries no test it does not need. Included by Rasterizer.cpp only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/render/RasterTarget.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/detail/EdgeMask.h"
#include "engine/render/detail/EdgeWalk.h"
#include "engine/render/detail/PixelShading.h"
#include "engine/render/detail/QuadShading.h"
#include "engine/render/detail/RasterState.h"
#include "engine/render/detail/ShadowMap.h"

namespace kiln::triangle_kernel {

using Projected = Rasterizer::Projected;

// q / 255 exactly as a division gives it, so a byte read back compares equal to the same byte's value
// computed anywhere else (the alpha cut-off depends on it).
struct UnitTable {
    float value[256];
    constexpr UnitTable() : value() {
        for (int q = 0; q < 256; ++q) {
            value[q] = static_cast<float>(q) / 255.0f;
        }
    }
};
inline constexpr UnitTable kUnit;

// 1 / n for the step counts of a run.
struct StepTable {
    // Entry 0 stays 0, since the loop starts at 1 to avoid a division by zero. The kernel looks up
    // count - 1 for runs of 5 to 16 pixels, so it reads entries 4 to 15.
    float value[64];
    constexpr StepTable() : value() {
        for (int n = 1; n < 64; ++n) {
            value[n] = 1.0f / static_cast<float>(n);
        }
    }
};
inline constexpr StepTable kStepOf;

// The corners and a pointer to each corner's attributes. Attributes must arrive already multiplied
// by their corner's q, because the kernel interpolates them linearly and then divides by the
// interpolated q: u = 0.25 at q = 0.5 is passed as 0.125, and 0.125 / 0.5 gives 0.25 back. The
// pointers are not read when no attribute is enabled.
struct Tri {
    const Projected* v[3];
    const float* a[3];
};

// A value spread linearly over the pixel grid: at the first pixel centre, and its steps per pixel.
struct Plane {
    float at;
    float dx;
    float dy;
};

template <bool Tex, bool Col, bool Shadow, bool AlphaTest, bool Blend, TextureSampler::Mode Sample>
void FillTriangle(Tri tri, const RasterState& state, const RasterTarget& target, Rasterizer::Stats& stats) {
    // Attributes are packed, so a feature that is off takes no room and the caller's arrays must
    // be laid out for the same flags. Texture with colour gives N = 6 with the colour at 2; all
    // three features give N = 12 with the shadow values at 6.
    constexpr int N = (Tex ? 2 : 0) + (Col ? 4 : 0) + (Shadow ? 6 : 0);
    constexpr int kTex = 0;
    constexpr int kCol = Tex ? 2 : 0;
    constexpr int kShadow = kCol + (Col ? 4 : 0);
    constexpr bool kFlat = !Tex && !Col && !Shadow;
    namespace ps = pixel_shading;

    // Local pointers, so that the swap below can reorder corners and attributes without touching
    // the caller's data.
    const Projected* p0 = tri.v[0];
    const Projected* p1 = tri.v[1];
    const Projected* p2 = tri.v[2];
    const float* a0 = tri.a[0];
    const float* a1 = tri.a[1];
    const float* a2 = tri.a[2];

    // Twice the signed area, in 1/65536 of a square pixel. The products are taken in 64 bits
    // because two coordinate differences of 100000 already multiply past the 32-bit range. Zero
    // means the corners lie on one line, which covers nothing and has no plane gradients.
    std::int64_t area = static_cast<std::int64_t>(p1->x - p0->x) * (p2->y - p0->y) -
                        static_cast<std::int64_t>(p2->x - p0->x) * (p1->y - p0->y);
    if (area == 0) {
        return;
    }
    // Clockwise on a y-up screen is a negative area: the front.
    const bool front = area < 0;
    if (!front && state.cull == RasterState::Cull::Back) {
        return;
    }
    // From here on the area is positive for both windings, so every edge function is positive on
    // the inner side. The attribute pointers must be swapped along with the corners, or the planes
    // would mix one corner's position with another's values.
    if (front) {
        std::swap(p1, p2);
        std::swap(a1, a2);
        area = -area;
    }

    // Only pixels inside the scissor (a band of the viewport, or all of it) are filled; everything computed
    // from the triangle itself is measured from its own corner, so a pixel gets the same value whichever
    // band fills it.
    const RectInt clip = target.scissor.empty() ? target.viewport : target.scissor.Intersect(target.viewport);
    const std::int32_t minFx = std::min({p0->x, p1->x, p2->x});
    const std::int32_t maxFx = std::max({p0->x, p1->x, p2->x});
    const std::int32_t minFy = std::min({p0->y, p1->y, p2->y});
    const std::int32_t maxFy = std::max({p0->y, p1->y, p2->y});
    // Pixel x is a candidate when its centre x * 256 + 128 lies within [min, max].
    const auto ceilPixel = [](std::int32_t f) { return -((128 - f) >> 8); };
    // Both shifts round towards minus infinity. An extent of 300 to 700 gives first pixel 1 and
    // last pixel 2, whose centres 384 and 640 lie inside it. An extent of 130 to 380 holds no
    // centre and gives 1 and 0, which the test below drops as an empty box.
    const auto floorPixel = [](std::int32_t f) { return (f - 128) >> 8; };
    const int baseX = ceilPixel(minFx);
    const int baseY = ceilPixel(minFy);
    // The clip narrows only the loop limits; baseX and baseY stay unclipped because the edges and
    // planes start from them.
    const int minX = std::max(clip.x, baseX);
    const int maxX = std::min(clip.xMax() - 1, floorPixel(maxFx));
    const int minY = std::max(clip.y, baseY);
    const int maxY = std::min(clip.yMax() - 1, floorPixel(maxFy));
    if (minX > maxX || minY > maxY) {
        return;
    }
    // Counts a triangle whose clipped box holds a pixel centre, even if the triangle then covers
    // none of them.
    ++stats.drawn;

    const std::int64_t originX = static_cast<std::int64_t>(baseX) * 256 + 128;
    const std::int64_t originY = static_cast<std::int64_t>(baseY) * 256 + 128;
    Edge edges[3];
    const Projected* ends[4] = {p0, p1, p2, p0};
    for (int k = 0; k < 3; ++k) {
        const Projected* from = ends[k];
        const Projected* to = ends[k + 1];
        const std::int64_t dx = to->x - from->x;
        const std::int64_t dy = to->y - from->y;
        // With positive area and y up, an edge going down has the inside on its right, so it is a
        // left edge, and a level edge going left is a top edge. Two triangles sharing an edge run
        // along it in opposite directions, so exactly one of them sees it as top or left.
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        Edge& edge = edges[k];
        // Cross product of the edge with the vector to the first pixel centre, which is zero when
        // the centre lies exactly on the edge. Taking 1 off turns that zero negative for the other
        // edges, so a centre on a shared edge belongs to one triangle only. As the values are
        // integers, centres strictly inside stay at zero or above.
        edge.value = dx * (originY - from->y) - dy * (originX - from->x) - (topLeft ? 0 : 1);
        // A pixel is 256 units wide, so one column changes the value by -dy * 256 and one row by
        // dx * 256.
        edge.stepX = -dy * 256;
        edge.stepY = dx * 256;
    }

    const float x0 = static_cast<float>(p0->x) * (1.0f / 256.0f);
    const float y0 = static_cast<float>(p0->y) * (1.0f / 256.0f);
    const float e1x = static_cast<float>(p1->x - p0->x) * (1.0f / 256.0f);
    const float e1y = static_cast<float>(p1->y - p0->y) * (1.0f / 256.0f);
    const float e2x = static_cast<float>(p2->x - p0->x) * (1.0f / 256.0f);
    const float e2y = static_cast<float>(p2->y - p0->y) * (1.0f / 256.0f);
    const float invDet = 1.0f / (e1x * e2y - e2x * e1y);
    // Distance in pixels from corner 0 to the centre of the first pixel, used to move the planes'
    // start from the corner to that centre.
    const float ox = static_cast<float>(baseX) + 0.5f - x0;
    const float oy = static_cast<float>(baseY) + 0.5f - y0;
    // Every plane set up at once, four to a register: the attributes, then depth and 1 / w. The padded
    // lanes past the attributes are stepped along with them and never read.
    constexpr int kPlaneVectors = (N + 2 + 3) / 4;
    // With N = 6 this is two vectors, filled exactly by six attributes, depth and q. N = 12 needs
    // 14 lanes and so takes four vectors, with two lanes of padding.
    alignas(16) float planeAt[kPlaneVectors * 4];
    alignas(16) float planeDx[kPlaneVectors * 4];
    alignas(16) float planeDy[kPlaneVectors * 4];
    {
        // Lane k is an attribute below N, depth at N, q at N + 1 and zero padding after that.
        const auto value = [&](const Projected* p, const float* a, int k) -> float {
            return k < N ? a[k] : (k == N ? p->z : (k == N + 1 ? p->q : 0.0f));
        };
        const auto corner = [&](const Projected* p, const float* a, int g) {
            return ps::Set4(value(p, a, g * 4), value(p, a, g * 4 + 1), value(p, a, g * 4 + 2),
                            value(p, a, g * 4 + 3));
        };
        const ps::Vec4 e1x4 = ps::Splat4(e1x);
        const ps::Vec4 e1y4 = ps::Splat4(e1y);
        const ps::Vec4 e2x4 = ps::Splat4(e2x);
        const ps::Vec4 e2y4 = ps::Splat4(e2y);
        const ps::Vec4 invDet4 = ps::Splat4(invDet);
        for (int g = 0; g < kPlaneVectors; ++g) {
            const ps::Vec4 v0 = corner(p0, a0, g);
            const ps::Vec4 d1 = ps::Sub4(corner(p1, a1, g), v0);
            const ps::Vec4 d2 = ps::Sub4(corner(p2, a2, g), v0);
            // Solves d1 = dx * e1x + dy * e1y and d2 = dx * e2x + dy * e2y for the two gradients.
            // With edges (4, 0) and (0, 4), d1 = 8 and d2 = 0, the determinant is 16, dx is 8 * 4
            // / 16 = 2 and dy is 0.
            const ps::Vec4 dx = ps::Mul4(ps::Sub4(ps::Mul4(d1, e2y4), ps::Mul4(d2, e1y4)), invDet4);
            const ps::Vec4 dy = ps::Mul4(ps::Sub4(ps::Mul4(d2, e1x4), ps::Mul4(d1, e2x4)), invDet4);
            ps::Store4(planeAt + g * 4,
                       ps::Add4(ps::Add4(v0, ps::Mul4(dx, ps::Splat4(ox))), ps::Mul4(dy, ps::Splat4(oy))));
            ps::Store4(planeDx + g * 4, dx);
            ps::Store4(planeDy + g * 4, dy);
        }
    }
    // Depth is read straight off its plane; only attributes are divided by q, which is why the q
    // plane stays empty when there are none.
    const Plane zPlane{planeAt[N], planeDx[N], planeDy[N]};
    Plane qPlane{};
    Plane attr[N > 0 ? N : 1]{};
    if constexpr (N > 0) {
        qPlane = Plane{planeAt[N + 1], planeDx[N + 1], planeDy[N + 1]};
        for (int k = 0; k < N; ++k) {
            attr[k] = Plane{planeAt[k], planeDx[k], planeDy[k]};
        }
    }
    // The attribute planes side by side, for stepping a row's values at once.
    constexpr int kVectors = (N + 3) / 4;
    ps::Vec4 colorDx = ps::Zero4();
    if constexpr (Col) {
        colorDx = ps::Set4(attr[kCol].dx, attr[kCol + 1].dx, attr[kCol + 2].dx, attr[kCol + 3].dx);
    }
    const ps::Vec4 constant = ps::Load4(state.constant);
    // The constant colour is converted once here, for texels to be modulated by and for flat fills
    // to blend with.
    const ps::Lanes constantFixed = ps::ToFixed(constant);
    const ps::Lanes constantBytes = ps::ToBytes(constant);

    // Local copies: stores through the colour pointer could otherwise alias the state's integers.
    const TextureSampler sampler = state.sampler;
    const std::uint32_t flatColor = state.flatColor;
    const bool exact = state.exact;
    const float cutoff = state.cutoff;
    // A missing buffer turns off its test and writes here, so the row pointers made later may be
    // null without being followed.
    const bool depthTest = state.depthTest && target.depth != nullptr;
    const bool depthWrite = state.depthWrite && target.depth != nullptr;
    const bool colorWrite = state.colorWrite && target.color != nullptr;
    // Pixel offsets from the triangle's corner that the clipped box spans.
    const std::int64_t firstColumn = minX - baseX;
    const std::int64_t lastColumn = maxX - baseX;
    std::size_t pixels = 0;

    // Stores one pixel that has passed its tests. Blending works from `lanes`, plain writes from
    // the packed `out`, so callers supply both and the unused one may be a dummy.
    const auto write = [&](int i, float z, ps::Lanes lanes, std::uint32_t out, float* depthRow,
                           std::uint32_t* colorRow32) __attribute__((always_inline)) {
        if (depthWrite) {
            depthRow[baseX + i] = z;
        }
        if (colorWrite) {
            if constexpr (Blend) {
                colorRow32[baseX + i] = ps::BlendOver(colorRow32[baseX + i], lanes);
            } else {
                // In exact mode an unblended write stores the state's flat colour and ignores the
                // shaded one.
                colorRow32[baseX + i] = exact ? flatColor : out;
            }
        }
    };
    // The colour of a pixel from its texel (when textured) and its interpolated colour; false when the
    // alpha test drops it.
    const auto combine = [&](ps::Lanes texel, ps::Vec4 color, ps::Lanes & lanes)
        __attribute__((always_inline)) {
        static_cast<void>(texel);
        float alpha = 0;
        if constexpr (Tex) {
            if constexpr (AlphaTest) {
                // The texel's alpha byte scaled to 0..1 times the colour's alpha, before any
                // rounding to bytes. With a colour alpha of 1 and a cut-off of 0.5, byte 128 gives
                // about 0.502 and is kept, while 127 gives about 0.498 and is dropped.
                alpha = kUnit.value[ps::Alpha(texel)] * ps::W(color);
            }
            lanes = ps::Modulate(texel, Col || Shadow ? ps::ToFixed(color) : constantFixed);
        } else {
            if constexpr (AlphaTest) {
                alpha = ps::W(color);
            }
            lanes = ps::ToBytes(color);
        }
        if constexpr (AlphaTest) {
            return alpha >= cutoff;
        }
        return true;
    };

    // Pixels between two exact perspective divisions; the error of stepping linearly between them stays
    // well under a texel for surfaces that are not seen nearly edge-on.
    constexpr int kRun = 16;
    // Runs this short are computed exactly at each pixel instead.
    constexpr int kShortRun = 4;
    // In these two modes texture coordinates are stepped in fixed point as 32-bit integers instead
    // of floats.
    constexpr bool kMasked =
        Sample == TextureSampler::Mode::PointMask || Sample == TextureSampler::Mode::BilinearMask;
    const ps::Vec4 laneOffsets = ps::Set4(0, 1, 2, 3);
    const ps::Vec4 zDx4 = ps::Splat4(zPlane.dx);
#if KILN_SSE2
    // Untextured coloured opaque spans turn four pixels' colours into words at a time.
    constexpr bool kQuad = !Tex && Col && !Shadow && !AlphaTest && !Blend;
    namespace qs = quad_shading;
    const bool quadStores = depthWrite && colorWrite && !exact;
    // The covered ones (bits of `quad`) of four pixels from i on.
    const auto writeQuad = [&](int i, unsigned quad, __m128 z4, __m128i words, float* depthRow,
                               std::uint32_t* colorRow32) __attribute__((always_inline)) {
        // The four-wide stores overwrite all four pixels, so they need every bit set as well as
        // plain depth and colour writes. Anything else goes pixel by pixel through `write`, which
        // honours the separate switches. The stores are the unaligned kind because a span can
        // start at any column.
        if (quad == 15 && quadStores) {
            pixels += 4;
            _mm_storeu_ps(depthRow + baseX + i, z4);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(colorRow32 + baseX + i), words);
            return;
        }
        alignas(16) float zq[4];
        alignas(16) std::uint32_t out[4];
        _mm_store_ps(zq, z4);
        _mm_store_si128(reinterpret_cast<__m128i*>(out), words);
        while (quad != 0) {
            const int k = __builtin_ctz(quad);
            quad &= quad - 1;
            ++pixels;
            write(i + k, zq[k], ps::ZeroLanes(), out[k], depthRow, colorRow32);
        }
    };
#endif

    // The pixels first to last (offsets from the corner column) of row y.
    const auto shadeRow = [&](int y, int first, int last) __attribute__((always_inline)) {
        // Row values come from multiplying by the row number, not from adding up row after row, so
        // starting at a later row gives identical results.
        const int j = y - baseY;
        const float fj = static_cast<float>(j);
        const float zRow = zPlane.at + zPlane.dy * fj;
        // Indexed by the offset from the triangle's corner: element i is pixel baseX + i of the row.
        const std::ptrdiff_t rowStart = static_cast<std::ptrdiff_t>(y) * target.width;
        float* depthRow = target.depth != nullptr ? target.depth + rowStart : nullptr;
        std::uint32_t* colorRow32 = target.color != nullptr ? target.color + rowStart : nullptr;
        const ps::Vec4 zRow4 = ps::Splat4(zRow);
        if constexpr (kFlat) {
            // One colour: four depths at a time, then the covered ones written.
            int i = first;
            for (; i <= last; i += 4) {
                // A span of 10 pixels is handled as groups of 4, 4 and 2. The last group still
                // computes four depths, but the mask keeps the extra two from being written.
                const int count = std::min(4, last - i + 1);
                const ps::Vec4 z4 =
                    ps::Add4(zRow4, ps::Mul4(zDx4, ps::Add4(ps::Splat4(static_cast<float>(i)), laneOffsets)));
                alignas(16) float zs[4];
                ps::Store4(zs, z4);
                int mask = (1 << count) - 1;
                if (depthTest) {
                    // A full group is compared in one go. A shorter one is compared pixel by pixel
                    // so that no depth beyond `last` is read, which could belong to another band
                    // or lie past the buffer.
                    if (count == 4) {
                        mask = ps::LessMask4(z4, depthRow + baseX + i);
                    } else {
                        mask = 0;
                        for (int k = 0; k < count; ++k) {
                            mask |= zs[k] < depthRow[baseX + i + k] ? 1 << k : 0;
                        }
                    }
                }
                for (int k = 0; k < count; ++k) {
                    if ((mask >> k & 1) != 0) {
                        ++pixels;
                        write(i + k, zs[k], constantBytes, flatColor, depthRow, colorRow32);
                    }
                }
            }
            return;
        }

        const float qRow = qPlane.at + qPlane.dy * fj;
        alignas(16) float attrRow[kVectors > 0 ? kVectors * 4 : 4];
        for (int k = 0; k < kVectors; ++k) {
            ps::Store4(attrRow + k * 4, ps::Add4(ps::Load4(planeAt + k * 4),
                                                 ps::Mul4(ps::Load4(planeDy + k * 4), ps::Splat4(fj))));
        }
        ps::Vec4 colorRow = ps::Zero4();
        if constexpr (Col) {
            // From the planes, not attrRow: a load straddling two fresh stores would stall.
            colorRow =
                ps::Add4(ps::Load4(planeAt + kCol), ps::Mul4(ps::Load4(planeDy + kCol), ps::Splat4(fj)));
        }

        if constexpr (Shadow) {
            // Every value exact at every pixel: the shadow lookup needs its own position.
            for (int i = first; i <= last; ++i) {
                const float fi = static_cast<float>(i);
                const float z = zRow + zPlane.dx * fi;
                // The comparison is strict, so at equal depth the pixel already there stays.
                // Testing before the division and the shadow lookup spares hidden pixels that
                // cost.
                if (depthTest && !(z < depthRow[baseX + i])) {
                    continue;
                }
                const float w = 1.0f / (qRow + qPlane.dx * fi);
                // Without Col both colour terms are zero, and the colour is then made of the
                // shadowed part added below alone.
                ps::Vec4 color =
                    ps::Mul4(ps::Add4(colorRow, ps::Mul4(colorDx, ps::Splat4(fi))), ps::Splat4(w));
                float sh[6];
                for (int k = 0; k < 6; ++k) {
                    sh[k] = (attrRow[kShadow + k] + attr[kShadow + k].dx * fi) * w;
                }
                // The last three shadow values are the lookup position, the first three a colour
                // that the shadow dims. Shadow instantiations need state.shadow to be set.
                const float seen = state.shadow->Visibility(sh[3], sh[4], sh[5]);
                // With seen = 0 and a strength of 0.6 the light drops to 0.4; with seen = 1 it
                // stays at 1 whatever the strength.
                const float lit = 1 - state.shadowStrength * (1 - seen);
                // Only the shadow values' own colour is dimmed, not the interpolated one, and the
                // zero in the last lane leaves alpha alone.
                color = ps::Add4(color, ps::Set4(sh[0] * lit, sh[1] * lit, sh[2] * lit, 0));
                ps::Lanes texel = ps::ZeroLanes();
                if constexpr (Tex) {
                    const float u = (attrRow[kTex] + attr[kTex].dx * fi) * w;
                    const float v = (attrRow[kTex + 1] + attr[kTex + 1].dx * fi) * w;
                    texel = sampler.FetchLanesAs<Sample>(u, v);
                }
                ps::Lanes lanes;
                if (combine(texel, color, lanes)) {
                    ++pixels;
                    write(i, z, lanes, ps::Narrow(lanes), depthRow, colorRow32);
                }
            }
            return;
        } else {
            // Perspective-correct values at both ends of runs of up to kRun pixels, stepped linearly between.
            for (int start = first; start <= last; start += kRun) {
                // Columns 3 to 40 split into runs 3..18, 19..34 and 35..40, of 16, 16 and 6
                // pixels. `end` is the last pixel inside the run, so no value is computed beyond
                // the span.
                const int count = std::min(kRun, last - start + 1);
                const int end = start + count - 1;
                if (count <= kShortRun) {
                    // Too short to step: every value exact at every pixel, the depths, 1 / w and texture
                    // coordinates of the run's pixels computed side by side.
                    const ps::Vec4 fi4 = ps::Add4(ps::Splat4(static_cast<float>(start)), laneOffsets);
                    const ps::Vec4 z4 = ps::Add4(zRow4, ps::Mul4(zDx4, fi4));
                    alignas(16) float zs[4];
                    ps::Store4(zs, z4);
                    // One bit per pixel of the run: three pixels give 7. Lanes past the run have
                    // no bit, so their values are computed but not used.
                    unsigned mask = (1u << count) - 1;
                    if (depthTest) {
                        unsigned covered = 0;
                        if (count == 4) {
                            covered = static_cast<unsigned>(ps::LessMask4(z4, depthRow + baseX + start));
                        } else {
                            for (int k = 0; k < count; ++k) {
                                covered |= zs[k] < depthRow[baseX + start + k] ? 1u << k : 0u;
                            }
                        }
                        mask &= covered;
                    }
                    // Leaves before the divisions when every pixel of the run is hidden.
                    if (mask == 0) {
                        continue;
                    }
                    const ps::Vec4 w4 = ps::Div4(
                        ps::Splat4(1.0f), ps::Add4(ps::Splat4(qRow), ps::Mul4(ps::Splat4(qPlane.dx), fi4)));
                    alignas(16) float ws[4];
                    ps::Store4(ws, w4);
                    alignas(16) float us[4] = {};
                    alignas(16) float vs[4] = {};
                    if constexpr (Tex) {
                        ps::Store4(us, ps::Mul4(ps::Add4(ps::Splat4(attrRow[kTex]),
                                                         ps::Mul4(ps::Splat4(attr[kTex].dx), fi4)),
                                                w4));
                        ps::Store4(vs, ps::Mul4(ps::Add4(ps::Splat4(attrRow[kTex + 1]),
                                                         ps::Mul4(ps::Splat4(attr[kTex + 1].dx), fi4)),
                                                w4));
                    }
#if KILN_SSE2
                    if constexpr (kQuad) {
                        const auto channel = [&](__m128 row, __m128 dx) __attribute__((always_inline)) {
                            return _mm_mul_ps(_mm_add_ps(row, _mm_mul_ps(dx, fi4)), w4);
                        };
                        const __m128i words =
                            qs::ToWords(channel(qs::Broadcast<0>(colorRow), qs::Broadcast<0>(colorDx)),
                                        channel(qs::Broadcast<1>(colorRow), qs::Broadcast<1>(colorDx)),
                                        channel(qs::Broadcast<2>(colorRow), qs::Broadcast<2>(colorDx)),
                                        channel(qs::Broadcast<3>(colorRow), qs::Broadcast<3>(colorDx)));
                        // The mask can only be 15 when the run has four pixels, so the four-wide
                        // store inside stays within the run.
                        writeQuad(start, mask, z4, words, depthRow, colorRow32);
                        continue;
                    }
#endif
                    while (mask != 0) {
                        // Takes the lowest set bit and clears it: a mask of 10 yields pixels 1 and
                        // 3. The loop condition keeps zero away from __builtin_ctz, whose result
                        // is undefined for it.
                        const int k = __builtin_ctz(mask);
                        mask &= mask - 1;
                        const int i = start + k;
                        ps::Vec4 color = constant;
                        if constexpr (Col) {
                            color = ps::Mul4(
                                ps::Add4(colorRow, ps::Mul4(colorDx, ps::Splat4(static_cast<float>(i)))),
                                ps::Splat4(ws[k]));
                        }
                        ps::Lanes texel = ps::ZeroLanes();
                        if constexpr (Tex) {
                            if constexpr (kMasked) {
                                texel = sampler.FetchFixed<Sample>(
                                    static_cast<std::uint32_t>(sampler.FixedX(us[k])),
                                    static_cast<std::uint32_t>(sampler.FixedY(vs[k])));
                            } else {
                                texel = sampler.FetchLanesAs<Sample>(us[k], vs[k]);
                            }
                        }
                        ps::Lanes lanes;
                        if (combine(texel, color, lanes)) {
                            ++pixels;
                            write(i, zs[k], lanes, ps::Narrow(lanes), depthRow, colorRow32);
                        }
                    }
                    continue;
                }
                const float fs = static_cast<float>(start);
                const float fe = static_cast<float>(end);
                const float w0 = 1.0f / (qRow + qPlane.dx * fs);
                const float w1 = 1.0f / (qRow + qPlane.dx * fe);
                // A run of n pixels has n - 1 steps between its first and last one. At least five
                // pixels get here, so the divisor is not zero.
                const float steps = kStepOf.value[count - 1];
                ps::Vec4 color = constant;
                ps::Vec4 colorStep = ps::Zero4();
                if constexpr (Col) {
                    color = ps::Mul4(ps::Add4(colorRow, ps::Mul4(colorDx, ps::Splat4(fs))), ps::Splat4(w0));
                    const ps::Vec4 colorEnd =
                        ps::Mul4(ps::Add4(colorRow, ps::Mul4(colorDx, ps::Splat4(fe))), ps::Splat4(w1));
                    // The colour is divided by q at both ends first and only then stepped, so the
                    // pixels between need no division of their own.
                    colorStep = ps::Mul4(ps::Sub4(colorEnd, color), ps::Splat4(steps));
                }
                float u = 0;
                float v = 0;
                float du = 0;
                float dv = 0;
                std::uint32_t fx = 0;
                std::uint32_t fy = 0;
                std::uint32_t dfx = 0;
                std::uint32_t dfy = 0;
                if constexpr (Tex) {
                    u = (attrRow[kTex] + attr[kTex].dx * fs) * w0;
                    v = (attrRow[kTex + 1] + attr[kTex + 1].dx * fs) * w0;
                    const float uEnd = (attrRow[kTex] + attr[kTex].dx * fe) * w1;
                    const float vEnd = (attrRow[kTex + 1] + attr[kTex + 1].dx * fe) * w1;
                    if constexpr (kMasked) {
                        const std::int64_t x0f = sampler.FixedX(u);
                        const std::int64_t y0f = sampler.FixedY(v);
                        const double k = static_cast<double>(steps);
                        fx = static_cast<std::uint32_t>(x0f);
                        fy = static_cast<std::uint32_t>(y0f);
                        // The difference is taken in 64 bits, scaled, rounded and only then cut to
                        // 32 bits. A negative step becomes a large unsigned one, and the wrapping
                        // multiply and add below still move backwards: a step of -3 taken twice
                        // lands 6 below the start, modulo 2^32.
                        dfx = static_cast<std::uint32_t>(
                            ps::RoundToInt64(static_cast<double>(sampler.FixedX(uEnd) - x0f) * k));
                        dfy = static_cast<std::uint32_t>(
                            ps::RoundToInt64(static_cast<double>(sampler.FixedY(vEnd) - y0f) * k));
                    } else {
                        du = (uEnd - u) * steps;
                        dv = (vEnd - v) * steps;
                    }
                }
                // The depths of the run first; only covered pixels are shaded, each from the run's start.
                alignas(16) float zs[kRun];
                unsigned mask = (1u << count) - 1;
                unsigned covered = 0;
                for (int g = 0; g < count; g += 4) {
                    const ps::Vec4 z4 = ps::Add4(
                        zRow4, ps::Mul4(zDx4, ps::Add4(ps::Splat4(fs + static_cast<float>(g)), laneOffsets)));
                    ps::Store4(zs + g, z4);
                    // Only groups lying wholly inside the run are compared four at a time, each
                    // result shifted to its place in the mask.
                    if (depthTest && g + 4 <= count) {
                        covered |= static_cast<unsigned>(ps::LessMask4(z4, depthRow + baseX + start + g))
                                   << g;
                    }
                }
                if (depthTest) {
                    // The remainder: for 11 pixels, count & ~3 is 8, so pixels 8, 9 and 10 are
                    // compared one by one.
                    for (int k = count & ~3; k < count; ++k) {
                        covered |= zs[k] < depthRow[baseX + start + k] ? 1u << k : 0u;
                    }
                    mask &= covered;
                }
#if KILN_SSE2
                if constexpr (kQuad) {
                    for (int g = 0; g < count; g += 4) {
                        // The four mask bits of this group. Bits past the end of the run are zero,
                        // so a partial group cannot take the four-wide store.
                        const unsigned quad = (mask >> g) & 15u;
                        if (quad == 0) {
                            continue;
                        }
                        const __m128 k4 = _mm_add_ps(_mm_set1_ps(static_cast<float>(g)), laneOffsets);
                        const auto channel = [&](__m128 at, __m128 by) __attribute__((always_inline)) {
                            return _mm_add_ps(at, _mm_mul_ps(by, k4));
                        };
                        const __m128i words =
                            qs::ToWords(channel(qs::Broadcast<0>(color), qs::Broadcast<0>(colorStep)),
                                        channel(qs::Broadcast<1>(color), qs::Broadcast<1>(colorStep)),
                                        channel(qs::Broadcast<2>(color), qs::Broadcast<2>(colorStep)),
                                        channel(qs::Broadcast<3>(color), qs::Broadcast<3>(colorStep)));
                        writeQuad(start + g, quad, _mm_load_ps(zs + g), words, depthRow, colorRow32);
                    }
                    continue;
                }
#endif
                while (mask != 0) {
                    const int k = __builtin_ctz(mask);
                    mask &= mask - 1;
                    const int i = start + k;
                    ps::Lanes texel = ps::ZeroLanes();
                    if constexpr (Tex) {
                        if constexpr (kMasked) {
                            const auto step = static_cast<std::uint32_t>(k);
                            texel = sampler.FetchFixed<Sample>(fx + dfx * step, fy + dfy * step);
                        } else {
                            const float fk = static_cast<float>(k);
                            texel = sampler.FetchLanesAs<Sample>(u + du * fk, v + dv * fk);
                        }
                    }
                    ps::Vec4 pixelColor = color;
                    if constexpr (Col) {
                        pixelColor = ps::Add4(color, ps::Mul4(colorStep, ps::Splat4(static_cast<float>(k))));
                    }
                    ps::Lanes lanes;
                    // A pixel dropped by the alpha test leaves depth, colour and the count as they
                    // were, so what lies behind it can still be drawn.
                    if (combine(texel, pixelColor, lanes)) {
                        ++pixels;
                        write(i, zs[k], lanes, ps::Narrow(lanes), depthRow, colorRow32);
                    }
                }
            }
        }
    };

    // Width of the whole triangle before clipping, as the bit masks number their columns from
    // baseX.
    const int columns = floorPixel(maxFx) - baseX + 1;
    if (EdgeMask::Fits(maxFx - minFx, maxFy - minFy, columns)) {
        // A small triangle: its rows' coverage as bit masks, without the walks' divisions.
        const std::uint32_t allowed = ((2u << lastColumn) - 1) & ~((1u << firstColumn) - 1);
        EdgeMask mask;
        mask.Start(edges, minY - baseY, columns, allowed);
        for (int y = minY; y <= maxY; ++y) {
            const std::uint32_t covered = mask.Row();
            // Steps before the empty test, so that a row without coverage still moves the mask on.
            mask.Next();
            if (covered != 0) {
                // A triangle is convex, so its covered pixels in a row have no gaps and the lowest
                // and highest set bits describe them all.
                shadeRow(y, __builtin_ctz(covered), 31 - __builtin_clz(covered));
            }
        }
    } else {
        EdgeWalk walks[3];
        for (int k = 0; k < 3; ++k) {
            // The edge values belong to row baseY, so they are first moved down to the first row
            // left after clipping.
            walks[k].Start(edges[k].value + edges[k].stepY * (minY - baseY), edges[k].stepX, edges[k].stepY);
        }
        for (int y = minY; y <= maxY; ++y) {
            std::int64_t lo = firstColumn;
            std::int64_t hi = lastColumn;
            const bool inside = walks[0].Limit(lo, hi) && walks[1].Limit(lo, hi) && walks[2].Limit(lo, hi);
            // All three walks move on every row, even when an earlier Limit ended the chain, or
            // they would fall out of step with y.
            walks[0].Next();
            walks[1].Next();
            walks[2].Next();
            if (inside && lo <= hi) {
                shadeRow(y, static_cast<int>(lo), static_cast<int>(hi));
            }
        }
    }
    // Pixels are counted in a local and added to the shared statistics once, after the last row.
    stats.pixels += pixels;
}

}  // namespace kiln::triangle_kernel
