#pragma once

#include <cmath>
#include <cstdint>

#include "engine/render/detail/Simd.h"

namespace kiln::pixel_shading {

// Colours inside a pixel: four 16-bit lanes r, g, b, a (the low half of an SSE2 register), 0 to 255 each
// for texels and results, 8.8 fixed point for modulating colours. Float colours and depths go four at a
// time in a Vec4. The scalar forms keep each lane's value as the SSE2 instruction leaves it, saturation
// and truncation included, so both give the same pixels.
#if KILN_SSE2
using Lanes = __m128i;
using Vec4 = __m128;
#else
struct Lanes {
    std::int32_t lane[4];  // each an int16 value
};
struct Vec4 {
    float lane[4];
};
#endif

#if !KILN_SSE2
namespace scalar {

inline std::int32_t SaturateInt16(std::int32_t v) {
    return v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
}

// What cvttps2dq gives: truncation, and INT32_MIN for NaN and values out of range.
inline std::int32_t TruncateInt32(float v) {
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace scalar
#endif

[[gnu::always_inline]] inline Lanes ZeroLanes() {
#if KILN_SSE2
    return _mm_setzero_si128();
#else
    return Lanes{};
#endif
}

[[gnu::always_inline]] inline Lanes Widen(std::uint32_t rgba) {
#if KILN_SSE2
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rgba)), _mm_setzero_si128());
#else
    return Lanes{{static_cast<std::int32_t>(rgba & 0xFF), static_cast<std::int32_t>((rgba >> 8) & 0xFF),
                  static_cast<std::int32_t>((rgba >> 16) & 0xFF), static_cast<std::int32_t>(rgba >> 24)}};
#endif
}

// Each lane saturated to a byte.
[[gnu::always_inline]] inline std::uint32_t Narrow(Lanes lanes) {
#if KILN_SSE2
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
#else
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const std::int32_t v = lanes.lane[c];
        out |= static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)) << (8 * c);
    }
    return out;
#endif
}

// The alpha lane.
[[gnu::always_inline]] inline int Alpha(Lanes lanes) {
#if KILN_SSE2
    return _mm_extract_epi16(lanes, 3);
#else
    return lanes.lane[3] & 0xFFFF;
#endif
}

#if KILN_SSE2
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
#endif

// The four texels around a point blended by 8-bit weights (0 to 255): across each row, truncated, then
// down, truncated.
[[gnu::always_inline]] inline Lanes Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                             std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
#if KILN_SSE2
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
#else
    wx &= 255;
    wy &= 255;
    Lanes out;
    for (int c = 0; c < 4; ++c) {
        const auto channel = [c](std::uint32_t p) { return (p >> (8 * c)) & 0xFF; };
        const std::uint32_t bottom = (channel(p00) * (256 - wx) + channel(p10) * wx) >> 8;
        const std::uint32_t top = (channel(p01) * (256 - wx) + channel(p11) * wx) >> 8;
        out.lane[c] = static_cast<std::int32_t>((bottom * (256 - wy) + top * wy) >> 8);
    }
    return out;
#endif
}

// Float colour (any range; negative and NaN read as 0) to 8.8 fixed point, capped near 128.
[[gnu::always_inline]] inline Lanes ToFixed(Vec4 color) {
#if KILN_SSE2
    const __m128 scaled = _mm_mul_ps(_mm_max_ps(color, _mm_setzero_ps()), _mm_set1_ps(256.0f));
    const __m128i whole = _mm_cvttps_epi32(_mm_min_ps(scaled, _mm_set1_ps(32767.0f)));
    return _mm_packs_epi32(whole, whole);
#else
    Lanes out;
    for (int c = 0; c < 4; ++c) {
        // As maxps and minps: the second operand when the comparison fails, NaN included.
        const float v = color.lane[c] > 0.0f ? color.lane[c] : 0.0f;
        const float scaled = v * 256.0f;
        out.lane[c] = static_cast<std::int32_t>(scaled < 32767.0f ? scaled : 32767.0f);
    }
    return out;
#endif
}

// texel x colour, each lane (t * c) >> 8 with c in 8.8 fixed point; may exceed 255 (Narrow saturates).
[[gnu::always_inline]] inline Lanes Modulate(Lanes texel, Lanes fixedColor) {
#if KILN_SSE2
    return _mm_mulhi_epu16(_mm_slli_epi16(texel, 8), fixedColor);
#else
    Lanes out;
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t t = (static_cast<std::uint32_t>(texel.lane[c]) << 8) & 0xFFFF;
        const std::uint32_t f = static_cast<std::uint32_t>(fixedColor.lane[c]) & 0xFFFF;
        out.lane[c] = static_cast<std::int16_t>((t * f) >> 16);
    }
    return out;
#endif
}

// Float colour to bytes as round(v * 255), saturated to 16 bits (NaN reads as the lowest value).
[[gnu::always_inline]] inline Lanes ToBytes(Vec4 color) {
#if KILN_SSE2
    const __m128i whole =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(color, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    return _mm_packs_epi32(whole, whole);
#else
    Lanes out;
    for (int c = 0; c < 4; ++c) {
        out.lane[c] = scalar::SaturateInt16(scalar::TruncateInt32(color.lane[c] * 255.0f + 0.5f));
    }
    return out;
#endif
}

// Straight-alpha "over": colour x a + destination x (1 - a), alpha a + destination alpha x (1 - a).
[[gnu::always_inline]] inline std::uint32_t BlendOver(std::uint32_t destination, Lanes source) {
#if KILN_SSE2
    source = _mm_min_epi16(_mm_max_epi16(source, _mm_setzero_si128()), _mm_set1_epi16(255));
    const int a = _mm_extract_epi16(source, 3);
    const int weight = a + (a >> 7);
    source = _mm_insert_epi16(source, 255, 3);
    const __m128i mixed =
        _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(weight))),
                      _mm_mullo_epi16(Widen(destination), _mm_set1_epi16(static_cast<short>(256 - weight))));
    return Narrow(_mm_srli_epi16(mixed, 8));
#else
    const auto clamped = [&source](int c) {
        const std::int32_t v = source.lane[c];
        return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    const std::uint32_t a = clamped(3);
    const std::uint32_t weight = a + (a >> 7);
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t s = c == 3 ? 255 : clamped(c);
        const std::uint32_t d = (destination >> (8 * c)) & 0xFF;
        out |= ((s * weight + d * (256 - weight)) >> 8) << (8 * c);
    }
    return out;
#endif
}

[[gnu::always_inline]] inline Vec4 Zero4() {
#if KILN_SSE2
    return _mm_setzero_ps();
#else
    return Vec4{};
#endif
}

[[gnu::always_inline]] inline Vec4 Splat4(float v) {
#if KILN_SSE2
    return _mm_set1_ps(v);
#else
    return Vec4{{v, v, v, v}};
#endif
}

[[gnu::always_inline]] inline Vec4 Set4(float a, float b, float c, float d) {
#if KILN_SSE2
    return _mm_setr_ps(a, b, c, d);
#else
    return Vec4{{a, b, c, d}};
#endif
}

[[gnu::always_inline]] inline Vec4 Load4(const float* p) {
#if KILN_SSE2
    return _mm_loadu_ps(p);
#else
    return Vec4{{p[0], p[1], p[2], p[3]}};
#endif
}

[[gnu::always_inline]] inline void Store4(float* p, Vec4 v) {
#if KILN_SSE2
    _mm_storeu_ps(p, v);
#else
    for (int k = 0; k < 4; ++k) {
        p[k] = v.lane[k];
    }
#endif
}

#if KILN_SSE2
[[gnu::always_inline]] inline Vec4 Add4(Vec4 a, Vec4 b) {
    return _mm_add_ps(a, b);
}
[[gnu::always_inline]] inline Vec4 Sub4(Vec4 a, Vec4 b) {
    return _mm_sub_ps(a, b);
}
[[gnu::always_inline]] inline Vec4 Mul4(Vec4 a, Vec4 b) {
    return _mm_mul_ps(a, b);
}
[[gnu::always_inline]] inline Vec4 Div4(Vec4 a, Vec4 b) {
    return _mm_div_ps(a, b);
}
#else
template <class Op>
[[gnu::always_inline]] inline Vec4 Each4(Vec4 a, Vec4 b, Op op) {
    return Vec4{{op(a.lane[0], b.lane[0]), op(a.lane[1], b.lane[1]), op(a.lane[2], b.lane[2]),
                 op(a.lane[3], b.lane[3])}};
}
[[gnu::always_inline]] inline Vec4 Add4(Vec4 a, Vec4 b) {
    return Each4(a, b, [](float x, float y) { return x + y; });
}
[[gnu::always_inline]] inline Vec4 Sub4(Vec4 a, Vec4 b) {
    return Each4(a, b, [](float x, float y) { return x - y; });
}
[[gnu::always_inline]] inline Vec4 Mul4(Vec4 a, Vec4 b) {
    return Each4(a, b, [](float x, float y) { return x * y; });
}
[[gnu::always_inline]] inline Vec4 Div4(Vec4 a, Vec4 b) {
    return Each4(a, b, [](float x, float y) { return x / y; });
}
#endif

// The fourth lane (a colour's alpha).
[[gnu::always_inline]] inline float W(Vec4 v) {
#if KILN_SSE2
    return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 3));
#else
    return v.lane[3];
#endif
}

// Bit k set where lane k of v is below p[k] (false for NaN).
[[gnu::always_inline]] inline int LessMask4(Vec4 v, const float* p) {
#if KILN_SSE2
    return _mm_movemask_ps(_mm_cmplt_ps(v, _mm_loadu_ps(p)));
#else
    int mask = 0;
    for (int k = 0; k < 4; ++k) {
        mask |= v.lane[k] < p[k] ? 1 << k : 0;
    }
    return mask;
#endif
}

// The double truncated, as cvttsd2si: INT64_MIN for NaN and values out of range.
[[gnu::always_inline]] inline std::int64_t TruncateToInt64(double v) {
#if KILN_SSE2
    return _mm_cvttsd_si64(_mm_set_sd(v));
#else
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(v);
#endif
}

// The double rounded to the nearest whole number, ties to even, as cvtsd2si in the default rounding mode:
// INT64_MIN for NaN and values out of range.
[[gnu::always_inline]] inline std::int64_t RoundToInt64(double v) {
#if KILN_SSE2
    return _mm_cvtsd_si64(_mm_set_sd(v));
#else
    const double r = std::nearbyint(v);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(r);
#endif
}

}  // namespace kiln::pixel_shading
