#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/detail/TexelLanes.h"

// The 2D painter's pixel arithmetic: one pixel at a time, and whole rows. Each computes, per channel,
// round((src * a + dst * (255 - a)) / 255), the source alpha channel taken as 255, through
// texel::Div255Lanes; the rows give the bits Blend gives, whatever their length.
namespace kiln::pixel_rows {

// A source colour ready to blend: its red/blue and green/alpha lanes already times its alpha (the alpha
// lane as 255, so the result's alpha is a + dst * (1 - a)).
struct Source {
    std::uint32_t rb = 0;
    std::uint32_t ga = 0;
    std::uint32_t alpha = 0;
    std::uint32_t opaque = 0;  // the packed pixel when alpha is 255
};

inline Source MakeSource(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return {(r | (b << 16)) * a, (g | (255u << 16)) * a, a, PackRgba8(r, g, b, 255)};
}

// A straight-alpha pixel as a blend source.
inline Source SourceOf(std::uint32_t pixel) {
    return MakeSource(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF, pixel >> 24);
}

inline void Blend(std::uint32_t& dst, const Source& src) {
    if (src.alpha == 0) {
        return;
    }
    if (src.alpha == 255) {
        dst = src.opaque;
        return;
    }
    const std::uint32_t keep = 255 - src.alpha;
    const std::uint32_t rb = texel::Div255Lanes((dst & texel::kLow) * keep + src.rb);
    const std::uint32_t ga = texel::Div255Lanes(((dst >> 8) & texel::kLow) * keep + src.ga);
    dst = rb | (ga << 8);
}

struct Tint {
    std::uint32_t r, g, b, a;
};

inline Tint MakeTint(Color c) {
    return {UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a)};
}

// A texel times the tint, channel by channel.
inline std::uint32_t TintTexel(std::uint32_t texel, const Tint& tint) {
    const std::uint32_t r = texel::Div255((texel & 0xFF) * tint.r);
    const std::uint32_t g = texel::Div255(((texel >> 8) & 0xFF) * tint.g);
    const std::uint32_t b = texel::Div255(((texel >> 16) & 0xFF) * tint.b);
    const std::uint32_t a = texel::Div255((texel >> 24) * tint.a);
    return PackRgba8(r, g, b, a);
}

// A solid colour over n pixels.
void BlendSolidRow(std::uint32_t* dst, std::size_t n, const Source& src);
// Straight-alpha pixels over n pixels.
void BlendPixelRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n);
// One colour through 8-bit coverage over n pixels; the tint's alpha scales the coverage.
void BlendCoverageRow(std::uint32_t* dst, const std::uint8_t* coverage, std::size_t n, const Tint& tint);
// Two texel rows mixed lane by lane, w of 256 being all of `lower`: texel::MixTexels on n texels at once.
void MixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::size_t n, std::uint32_t w,
             std::uint32_t* out);

}  // namespace kiln::pixel_rows
