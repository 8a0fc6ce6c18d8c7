#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/render/ImageOps.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/PixelShading.h"

namespace kiln {

// What the rasteriser reads of a texture, set up once a draw so that a lookup is a few integer steps:
// coordinates become 24.8 fixed point in texels, power-of-two sides repeat by masking.
struct TextureSampler {
    enum class Wrap : std::uint8_t { Mask, Repeat, Clamp };
    // What the rasteriser specialises its loop on: both sides powers of two that repeat, or anything else.
    enum class Mode : std::uint8_t { PointMask, BilinearMask, PointAny, BilinearAny };

    const std::uint32_t* texels = nullptr;
    int width = 0;
    int height = 0;
    bool bilinear = false;
    Wrap wrapX = Wrap::Clamp;
    Wrap wrapY = Wrap::Clamp;
    float scaleX = 0;  // width x 256
    float scaleY = 0;
    Mode mode = Mode::PointAny;
    int shiftX = 0;  // log2 of the width, in the power-of-two modes

    static TextureSampler From(const Texture& texture);

    // u, v from 0 to 1 across the texture (any value: wrapped or clamped).
    std::uint32_t Fetch(float u, float v) const;
    // The same as four 16-bit lanes (pixel_shading).
    pixel_shading::Lanes FetchLanes(float u, float v) const;

    struct Footprint {
        const std::uint32_t* row0;
        const std::uint32_t* row1;
        int x0;
        int x1;
        std::uint32_t wx;
        std::uint32_t wy;
    };
    Footprint Locate(float u, float v) const;
    // FetchLanes for a mode known when compiling: the wrap and filter tests fold away.
    template <Mode M>
    pixel_shading::Lanes FetchLanesAs(float u, float v) const;

    // For the power-of-two modes: a coordinate as 16.16 fixed-point texels (the bilinear half texel taken
    // off), before wrapping; steps along a span add to it and the fetch keeps only the low bits.
    std::int64_t FixedX(float u) const;
    std::int64_t FixedY(float v) const;
    template <Mode M>
    pixel_shading::Lanes FetchFixed(std::uint32_t x, std::uint32_t y) const;
};

namespace sampler_detail {

// 2^40, a multiple of every power-of-two side times 256: added before truncating, it makes the
// truncation a floor without changing the low bits that masking keeps.
inline constexpr double kFloorOffset = 1099511627776.0;

// floor(x * scale - bias) + 2^40, computed in double; NaN and huge values give a defined garbage value.
[[gnu::always_inline]] inline std::int64_t OffsetFloor(float x, float scale, float bias) {
    return pixel_shading::TruncateToInt64(static_cast<double>(x) * static_cast<double>(scale) +
                                          (kFloorOffset - bias));
}

// floor(x * scale - bias) as an int, clamped to a safe range.
[[gnu::always_inline]] inline int FixedFloor(float x, float scale, float bias) {
    const auto shifted = static_cast<std::uint64_t>(OffsetFloor(x, scale, bias));
    const auto value = static_cast<std::int64_t>(shifted - static_cast<std::uint64_t>(kFloorOffset));
    return static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 30), 1 << 30));
}

[[gnu::always_inline]] inline float Fraction(float u) {
    u = u > -1.0e7f ? u : -1.0e7f;
    u = u < 1.0e7f ? u : 1.0e7f;
    const int i = static_cast<int>(u);
    return u - static_cast<float>(i - (u < static_cast<float>(i) ? 1 : 0));
}

// The texel column (or row) i0 and its neighbour i1 on the axis of `size` texels.
[[gnu::always_inline]] inline void WrapPair(TextureSampler::Wrap mode, int size, int& i0, int& i1) {
    switch (mode) {
        case TextureSampler::Wrap::Mask:
            i0 &= size - 1;
            i1 &= size - 1;
            return;
        case TextureSampler::Wrap::Repeat:
            i0 = i0 < 0 ? i0 + size : (i0 >= size ? i0 - size : i0);
            i1 = i1 >= size ? i1 - size : (i1 < 0 ? i1 + size : i1);
            return;
        case TextureSampler::Wrap::Clamp:
            i0 = i0 < 0 ? 0 : (i0 >= size ? size - 1 : i0);
            i1 = i1 < 0 ? 0 : (i1 >= size ? size - 1 : i1);
            return;
    }
}

}  // namespace sampler_detail

[[gnu::always_inline]] inline TextureSampler::Footprint TextureSampler::Locate(float u, float v) const {
    using namespace sampler_detail;
    if (wrapX == Wrap::Repeat) {
        u = Fraction(u);
    }
    if (wrapY == Wrap::Repeat) {
        v = Fraction(v);
    }
    const float bias = bilinear ? 128.0f : 0.0f;
    const int fx = FixedFloor(u, scaleX, bias);
    const int fy = FixedFloor(v, scaleY, bias);
    Footprint f;
    f.x0 = fx >> 8;
    int y0 = fy >> 8;
    f.x1 = f.x0 + 1;
    int y1 = y0 + 1;
    WrapPair(wrapX, width, f.x0, f.x1);
    WrapPair(wrapY, height, y0, y1);
    f.row0 = texels + static_cast<std::ptrdiff_t>(y0) * width;
    f.row1 = texels + static_cast<std::ptrdiff_t>(y1) * width;
    f.wx = static_cast<std::uint32_t>(fx & 255);
    f.wy = static_cast<std::uint32_t>(fy & 255);
    return f;
}

[[gnu::always_inline]] inline std::uint32_t TextureSampler::Fetch(float u, float v) const {
    const Footprint f = Locate(u, v);
    if (!bilinear) {
        return f.row0[f.x0];
    }
    return image_ops::Lerp8(image_ops::Lerp8(f.row0[f.x0], f.row0[f.x1], f.wx),
                            image_ops::Lerp8(f.row1[f.x0], f.row1[f.x1], f.wx), f.wy);
}

[[gnu::always_inline]] inline pixel_shading::Lanes TextureSampler::FetchLanes(float u, float v) const {
    const Footprint f = Locate(u, v);
    if (!bilinear) {
        return pixel_shading::Widen(f.row0[f.x0]);
    }
    return pixel_shading::Bilinear(f.row0[f.x0], f.row0[f.x1], f.row1[f.x0], f.row1[f.x1], f.wx, f.wy);
}

template <TextureSampler::Mode M>
[[gnu::always_inline]] inline pixel_shading::Lanes TextureSampler::FetchLanesAs(float u, float v) const {
    if constexpr (M == Mode::PointAny || M == Mode::BilinearAny) {
        return FetchLanes(u, v);
    } else {
        using namespace sampler_detail;
        constexpr bool kBilinear = M == Mode::BilinearMask;
        const auto fx = static_cast<std::uint64_t>(OffsetFloor(u, scaleX, kBilinear ? 128.0f : 0.0f));
        const auto fy = static_cast<std::uint64_t>(OffsetFloor(v, scaleY, kBilinear ? 128.0f : 0.0f));
        const std::uint64_t mx = static_cast<std::uint64_t>(width) - 1;
        const std::uint64_t my = static_cast<std::uint64_t>(height) - 1;
        const std::uint64_t x0 = (fx >> 8) & mx;
        const std::uint32_t* row0 = texels + (((fy >> 8) & my) << shiftX);
        if constexpr (!kBilinear) {
            return pixel_shading::Widen(row0[x0]);
        } else {
            const std::uint64_t x1 = (x0 + 1) & mx;
            const std::uint32_t* row1 = texels + ((((fy >> 8) + 1) & my) << shiftX);
            return pixel_shading::Bilinear(row0[x0], row0[x1], row1[x0], row1[x1],
                                           static_cast<std::uint32_t>(fx & 255),
                                           static_cast<std::uint32_t>(fy & 255));
        }
    }
}

namespace sampler_detail {

// 2^52: adding it rounds to a whole 1/65536 texel and leaves the low 32 bits a wrapped coordinate.
inline constexpr double kFixedOffset = 4503599627370496.0;

[[gnu::always_inline]] inline std::int64_t Fixed(float x, float scale, bool bilinear) {
    const double t = static_cast<double>(x) * static_cast<double>(scale) * 256.0 - (bilinear ? 32768.0 : 0.0);
    return pixel_shading::TruncateToInt64(t + kFixedOffset) - static_cast<std::int64_t>(kFixedOffset);
}

}  // namespace sampler_detail

[[gnu::always_inline]] inline std::int64_t TextureSampler::FixedX(float u) const {
    return sampler_detail::Fixed(u, scaleX, bilinear);
}

[[gnu::always_inline]] inline std::int64_t TextureSampler::FixedY(float v) const {
    return sampler_detail::Fixed(v, scaleY, bilinear);
}

template <TextureSampler::Mode M>
[[gnu::always_inline]] inline pixel_shading::Lanes TextureSampler::FetchFixed(std::uint32_t x,
                                                                              std::uint32_t y) const {
    static_assert(M == Mode::PointMask || M == Mode::BilinearMask);
    const std::uint32_t mx = static_cast<std::uint32_t>(width) - 1;
    const std::uint32_t my = static_cast<std::uint32_t>(height) - 1;
    const std::uint32_t x0 = (x >> 16) & mx;
    const std::uint32_t y0 = (y >> 16) & my;
    const std::uint32_t* row0 = texels + (static_cast<std::size_t>(y0) << shiftX);
    if constexpr (M == Mode::PointMask) {
        return pixel_shading::Widen(row0[x0]);
    } else {
        const std::uint32_t x1 = (x0 + 1) & mx;
        const std::uint32_t* row1 = texels + (static_cast<std::size_t>((y0 + 1) & my) << shiftX);
        return pixel_shading::Bilinear(row0[x0], row0[x1], row1[x0], row1[x1], (x >> 8) & 255,
                                       (y >> 8) & 255);
    }
}

}  // namespace kiln
