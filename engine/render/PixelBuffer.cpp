/*
 * Sizes, fills and empties a pixel store whose vector holds width_ times height_ words. Fill hands
 * the whole run to FillWords, which, like FillFloats, writes four values at a time under SSE2 and
 * the remainder singly.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>

#include "engine/render/detail/Simd.h"

namespace kiln {

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill) {
    Resize(width, height, fill);
}

void PixelBuffer::Resize(int width, int height, std::uint32_t fill) {
    // Negative sides count as zero, giving an empty buffer.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void PixelBuffer::Fill(std::uint32_t pixel) {
    FillWords(pixels_.data(), pixels_.size(), pixel);
}

void FillWords(std::uint32_t* words, std::size_t count, std::uint32_t value) {
    std::size_t i = 0;
#if KILN_SSE2
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    // Stores are unaligned because a run may start at any word. For a count of 10, this loop
    // writes 0 to 7 and the next one 8 and 9.
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), four);
    }
#endif
    for (; i < count; ++i) {
        words[i] = value;
    }
}

void FillFloats(float* values, std::size_t count, float value) {
    std::size_t i = 0;
#if KILN_SSE2
    const __m128 four = _mm_set1_ps(value);
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_ps(values + i, four);
    }
#endif
    for (; i < count; ++i) {
        values[i] = value;
    }
}

void PixelBuffer::Release() {
    width_ = 0;
    height_ = 0;
    pixels_ = {};
}

}  // namespace kiln
