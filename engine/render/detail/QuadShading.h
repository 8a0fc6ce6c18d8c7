#pragma once

// Four pixels of an untextured coloured span turned into RGBA8 words side by side with SSE2, one register
// a channel: the same float steps and the same saturations (to 16 bits, then to a byte) as the one-pixel
// pixel_shading::ToBytes then Narrow, so the pixels are the same whichever path drew them.

#include "engine/render/detail/Simd.h"

#if KILN_SSE2
namespace kiln::quad_shading {

// Lane c of v in all four lanes.
template <int C>
[[gnu::always_inline]] inline __m128 Broadcast(__m128 v) {
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(C, C, C, C));
}

// round(v * 255) for one channel of four pixels, as 32-bit lanes.
[[gnu::always_inline]] inline __m128i ToWhole(__m128 channel) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(channel, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

// The four pixels' words from their channels.
[[gnu::always_inline]] inline __m128i ToWords(__m128 r, __m128 g, __m128 b, __m128 a) {
    // Bytes r0..r3 b0..b3 g0..g3 a0..a3, then interleaved to r0 g0 b0 a0 r1 ...
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(ToWhole(r), ToWhole(b)), _mm_packs_epi32(ToWhole(g), ToWhole(a)));
    const __m128i pairs = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 8));
    return _mm_unpacklo_epi16(pairs, _mm_srli_si128(pairs, 8));
}

}  // namespace kiln::quad_shading
#endif
