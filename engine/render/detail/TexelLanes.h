#pragma once

#include <cstdint>

namespace kiln::texel {

// RGBA8 words worked on two channels at a time: red and blue in one pair of 16-bit lanes, green and
// alpha (shifted down 8) in the other.
constexpr std::uint32_t kLow = 0x00FF00FFu;

// round(t / 255) for t up to 255 * 255, in each 16-bit lane of a word: with u = t + 128, (u + (u >> 8)) >> 8.
// Every blend of kiln's painters rounds through this one formula; the SSE2 row kernels apply it to eight
// lanes at once, so a pixel comes out the same wherever in a row it falls.
inline std::uint32_t Div255Lanes(std::uint32_t t) {
    const std::uint32_t u = t + 0x00800080u;
    return ((u + ((u >> 8) & kLow)) >> 8) & kLow;
}

// round(t / 255) for one value up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t t) {
    return Div255Lanes(t);
}

// from + (to - from) * w / 256, rounded, per channel; w in [0, 256].
inline std::uint32_t MixTexels(std::uint32_t from, std::uint32_t to, std::uint32_t w) {
    if (w == 0 || from == to) {
        return from;
    }
    const std::uint32_t keep = 256 - w;
    const std::uint32_t rb = (((from & kLow) * keep + (to & kLow) * w + 0x00800080u) >> 8) & kLow;
    const std::uint32_t ga =
        ((((from >> 8) & kLow) * keep + ((to >> 8) & kLow) * w + 0x00800080u) >> 8) & kLow;
    return rb | (ga << 8);
}

}  // namespace kiln::texel
