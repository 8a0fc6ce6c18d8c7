/*
 * Blends or mixes whole rows of RGBA8 pixels. Each function widens four pixels at a time to 16-bit
 * lanes, does its weighted sum there, and packs the lanes back to bytes; a scalar loop then takes
 * the last pixels, or the whole row without SSE2. The scalar loops go through Blend or
 * texel::MixTexels, so a change to the rounding on one side has to be made on the other too, or
 * seams would show where the groups of four end. Nothing is kept between calls.
 */
#include "engine/render/detail/PixelRows.h"

#include <cstring>

#include "engine/render/PixelBuffer.h"

#include "engine/render/detail/Simd.h"

namespace kiln::pixel_rows {

namespace {

#if KILN_SSE2
// texel::Div255Lanes in eight 16-bit lanes.
inline __m128i Div255x8(__m128i t) {
    // (t + 128) * 257 >> 16 is ((t + 128) + ((t + 128) >> 8)) >> 8 for every t below 65408, in one multiply.
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels in 16-bit lanes: dst * (255 - a) + src * a, divided back.
inline __m128i Over8(__m128i dst, __m128i src, __m128i alpha) {
    // The two weights add up to 255, so the sum is at most 255 x 255 = 65025, which fits an
    // unsigned lane and stays in Div255x8's range. For dst 100, src 200 and alpha 128: 100 x 127 +
    // 200 x 128 = 38300, and dividing by 255 gives 150.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(dst, keep), _mm_mullo_epi16(src, alpha)));
}

// Each pixel's alpha in all four of its lanes.
inline __m128i SpreadAlpha(__m128i pixels16) {
    // Alpha is lane 3 of each pixel. One shuffle reaches only the low four lanes and the other
    // only the high four, so each handles one pixel.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

}  // namespace

void BlendSolidRow(std::uint32_t* dst, std::size_t n, const Source& src) {
    if (src.alpha == 0) {
        return;
    }
    // An opaque source doesn't depend on what is below it, so the row is filled without being
    // read.
    if (src.alpha == 255) {
        kiln::FillWords(dst, n, src.opaque);
        return;
    }
    std::size_t i = 0;
#if KILN_SSE2
    const __m128i zero = _mm_setzero_si128();
    // Every pixel gets the same colour, so one widened pair serves both halves of each group.
    const __m128i colour =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src.opaque | 0xFF000000u)), zero);
    // The source's share is the same all along the row and is multiplied out once; only the
    // destination's share is left for the loop.
    const __m128i srcTerm = _mm_mullo_epi16(colour, _mm_set1_epi16(static_cast<short>(src.alpha)));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - src.alpha));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo =
            Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), srcTerm));
        const __m128i hi =
            Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), srcTerm));
        // The pack reads its lanes as signed, but after the division each is at most 255, so it
        // saturates nothing.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        Blend(dst[i], src);
    }
}

void BlendPixelRow(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
#if KILN_SSE2
    const __m128i zero = _mm_setzero_si128();
    // _mm_set_epi16 lists the highest lane first, so the 255s land in lanes 7 and 3, the two alpha
    // lanes, and the zeros of colourLanes clear the same two.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaBytes);
        // The mask has one bit for each of 16 bytes, so 0xFFFF means that all four alphas are
        // zero. Colour left in such pixels is ignored, and the destination is neither read nor
        // written.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
            continue;  // all four clear
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // all four opaque
            continue;
        }
        // A mixed group needs no test for each pixel: at alpha 0 the formula gives back dst x 255
        // / 255 = dst, and at 255 the source, the same as the early exits in Blend.
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i sLo = _mm_unpacklo_epi8(s, zero);
        const __m128i sHi = _mm_unpackhi_epi8(s, zero);
        // SpreadAlpha takes the weight from the untouched source lanes; only the copy being
        // blended has its alpha replaced by 255.
        const __m128i lo = Over8(_mm_unpacklo_epi8(d, zero),
                                 _mm_or_si128(_mm_and_si128(sLo, colourLanes), alphaLanes), SpreadAlpha(sLo));
        const __m128i hi = Over8(_mm_unpackhi_epi8(d, zero),
                                 _mm_or_si128(_mm_and_si128(sHi, colourLanes), alphaLanes), SpreadAlpha(sHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        Blend(dst[i], SourceOf(src[i]));
    }
}

void BlendCoverageRow(std::uint32_t* dst, const std::uint8_t* coverage, std::size_t n, const Tint& tint) {
    std::size_t i = 0;
#if KILN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(PackRgba8(tint.r, tint.g, tint.b, 255))), zero);
    const __m128i tintAlpha = _mm_set1_epi16(static_cast<short>(tint.a));
    for (; i + 4 <= n; i += 4) {
        // memcpy reads the four bytes at any alignment, and a single compare then skips a group
        // with no coverage.
        std::uint32_t four = 0;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) {
            continue;
        }
        // Coverage c0..c3 spread to [c0 x4, c1 x4] and [c2 x4, c3 x4].
        const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(words, words);
        __m128i aLo = _mm_unpacklo_epi32(pairs, pairs);
        __m128i aHi = _mm_unpackhi_epi32(pairs, pairs);
        // A tint alpha of 255 would give the coverage back unchanged, so skipping the step only
        // saves work. Otherwise coverage 128 with tint alpha 128 gives 16384 / 255, rounded to 64.
        if (tint.a != 255) {
            aLo = Div255x8(_mm_mullo_epi16(aLo, tintAlpha));
            aHi = Div255x8(_mm_mullo_epi16(aHi, tintAlpha));
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = Over8(_mm_unpacklo_epi8(d, zero), colour, aLo);
        const __m128i hi = Over8(_mm_unpackhi_epi8(d, zero), colour, aHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Two channels sit 16 bits apart so that one multiply by the alpha scales both; 255 x 255 =
    // 65025 keeps the lower from carrying into the upper.
    const std::uint32_t rb = tint.r | (tint.b << 16);
    const std::uint32_t ga = tint.g | (255u << 16);
    const std::uint32_t opaque = PackRgba8(tint.r, tint.g, tint.b, 255);
    for (; i < n; ++i) {
        const std::uint32_t cover = coverage[i];
        if (cover == 0) {
            continue;
        }
        const std::uint32_t a = tint.a == 255 ? cover : texel::Div255(cover * tint.a);
        // The alpha changes from pixel to pixel, so the source is built anew each time; `opaque`
        // is used only when a reaches 255.
        Blend(dst[i], Source{rb * a, ga * a, a, opaque});
    }
}

// `w` must lie in 0 to 256; at 0 the result is exactly `upper`. Each group is read before it is
// written, so `out` may be the same row as either input.
void MixRows(const std::uint32_t* upper, const std::uint32_t* lower, std::size_t n, std::uint32_t w,
             std::uint32_t* out) {
    std::size_t i = 0;
#if KILN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i toLower = _mm_set1_epi16(static_cast<short>(w));
    const __m128i toUpper = _mm_set1_epi16(static_cast<short>(256 - w));
    // Half of 256, so that the shift by 8 rounds instead of truncating: 10 and 20 with w = 64 give
    // 1920 + 1280 + 128 = 3328, and 3328 >> 8 = 13. The largest sum, 255 x 256 + 128 = 65408,
    // still fits an unsigned lane, which is why the shift has to be the logical one.
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i lo =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), toUpper),
                                                       _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), toLower)),
                                         half),
                           8);
        const __m128i hi =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), toUpper),
                                                       _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), toLower)),
                                         half),
                           8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        out[i] = texel::MixTexels(upper[i], lower[i], w);
    }
}

}  // namespace kiln::pixel_rows
