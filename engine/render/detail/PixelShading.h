#pragma once

#include <emmintrin.h>

#include <cstdint>

// SSE2 is part of every x86-64 processor; the pixel arithmetic below is written for it.
#if !defined(__SSE2__)
#error "kiln's rasteriser needs SSE2"
#endif

namespace kiln::pixel_shading {

// Colours inside a pixel: four 16-bit lanes r, g, b, a in the low half of a register, 0 to 255 each for
// texels and results, 8.8 fixed point for modulating colours.

[[gnu::always_inline]] inline __m128i Widen(std::uint32_t rgba) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rgba)), _mm_setzero_si128());
}

[[gnu::always_inline]] inline std::uint32_t Narrow(__m128i lanes) {
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

// For each 8-bit weight w, the pairs (256 - w, w) in all eight 16-bit lanes, ready for pmaddwd.
struct WeightTable {
    alignas(16) short pairs[256][8];
    constexpr WeightTable() : pairs() {
        for (int w = 0; w < 256; ++w) {
            for (int k = 0; k < 8; k += 2) {
                pairs[w][k] = static_cast<short>(256 - w);
                pairs[w][k + 1] = static_cast<short>(w);
            }
        }
    }
};
inline constexpr WeightTable kWeights;

[[gnu::always_inline]] inline __m128i Weights(std::uint32_t w) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(kWeights.pairs[w & 255]));
}

// The four texels around a point blended by 8-bit weights (0 to 255): across each row, then down.
[[gnu::always_inline]] inline __m128i Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                               std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    // Channels of the two texels of a row side by side: r0 r1 g0 g1 b0 b1 a0 a1.
    const __m128i bottom = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p00)), _mm_cvtsi32_si128(static_cast<int>(p10))),
        zero);
    const __m128i top = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p01)), _mm_cvtsi32_si128(static_cast<int>(p11))),
        zero);
    const __m128i across = Weights(wx);
    // Each row's four channels, 0 to 255, as 32-bit lanes times 256; then side by side again for the rows.
    const __m128i rows = _mm_packs_epi32(_mm_srli_epi32(_mm_madd_epi16(bottom, across), 8),
                                         _mm_srli_epi32(_mm_madd_epi16(top, across), 8));
    const __m128i paired = _mm_unpacklo_epi16(rows, _mm_unpackhi_epi64(rows, rows));
    const __m128i down = _mm_srli_epi32(_mm_madd_epi16(paired, Weights(wy)), 8);
    return _mm_packs_epi32(down, down);
}

// Float colour (any range; negative and NaN read as 0) to 8.8 fixed point, capped near 128.
[[gnu::always_inline]] inline __m128i ToFixed(__m128 color) {
    const __m128 scaled = _mm_mul_ps(_mm_max_ps(color, _mm_setzero_ps()), _mm_set1_ps(256.0f));
    const __m128i whole = _mm_cvttps_epi32(_mm_min_ps(scaled, _mm_set1_ps(32767.0f)));
    return _mm_packs_epi32(whole, whole);
}

// texel x colour, each lane (t * c) >> 8 with c in 8.8 fixed point; may exceed 255 (Narrow saturates).
[[gnu::always_inline]] inline __m128i Modulate(__m128i texel, __m128i fixedColor) {
    return _mm_mulhi_epu16(_mm_slli_epi16(texel, 8), fixedColor);
}

// Float colour to bytes as round(v * 255), clamped to 0..255.
[[gnu::always_inline]] inline __m128i ToBytes(__m128 color) {
    const __m128i whole =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(color, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    return _mm_packs_epi32(whole, whole);
}

// Straight-alpha "over": colour x a + destination x (1 - a), alpha a + destination alpha x (1 - a).
[[gnu::always_inline]] inline std::uint32_t BlendOver(std::uint32_t destination, __m128i source) {
    source = _mm_min_epi16(_mm_max_epi16(source, _mm_setzero_si128()), _mm_set1_epi16(255));
    const int a = _mm_extract_epi16(source, 3);
    const int weight = a + (a >> 7);
    source = _mm_insert_epi16(source, 255, 3);
    const __m128i mixed =
        _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(weight))),
                      _mm_mullo_epi16(Widen(destination), _mm_set1_epi16(static_cast<short>(256 - weight))));
    return Narrow(_mm_srli_epi16(mixed, 8));
}

}  // namespace kiln::pixel_shading
