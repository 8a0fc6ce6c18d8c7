/*
 * Converts pixels between a texture format's bytes and RGBA8 words (Encode, Decode) or one float
 * colour (EncodeColor, DecodeColor). An RGBA8 word holds red in its lowest byte and alpha in its
 * highest. For RGB565 the bulk conversions take groups of eight pixels through SSE2 when it is
 * compiled in, then finish the row through lookup tables; both ways must give the same bits, or a
 * pixel's value would depend on its place in the row. The float conversions skip the tables and
 * scale each channel directly. The tables are the only lasting state.
 */
#include "engine/render/detail/PixelCodec.h"

#include <array>

#include "engine/render/detail/Simd.h"

namespace kiln::pixel_codec {
namespace {

// The channel rule applied to a byte that already holds q / 255.
template <std::uint32_t Max>
const std::array<std::uint8_t, 256>& ByteToBits() {
    // Built on the first call for this Max and then only read; C++ makes the initialisation of a
    // local static thread-safe, so rows can be encoded from several threads.
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (std::uint32_t q = 0; q < 256; ++q) {
            // With Max 31, byte 128 gives 128 / 255 x 31 = 15.56, stored as 16.
            t[q] = static_cast<std::uint8_t>(UnitToBits(static_cast<float>(q) / 255.0f, Max));
        }
        return t;
    }();
    return table;
}

// The way back from a 5- or 6-bit field to a byte. The table has exactly Max + 1 entries, so an
// index must already be cut down to its field.
template <std::uint32_t Max>
const std::array<std::uint8_t, Max + 1>& BitsToByte() {
    static const std::array<std::uint8_t, Max + 1> table = [] {
        std::array<std::uint8_t, Max + 1> t{};
        for (std::uint32_t q = 0; q <= Max; ++q) {
            // With Max 31, 16 gives 16 x 255 / 31 = 131.6, stored as 132; 0 and Max land exactly
            // on 0 and 255.
            t[q] = UnitToByte(static_cast<float>(q) / static_cast<float>(Max));
        }
        return t;
    }();
    return table;
}

// Red takes the top five bits, green the middle six, blue the low five. Nothing is masked here, so
// a value above 31 (63 for green) would spill into the neighbouring field.
std::uint16_t Pack565(std::uint32_t r5, std::uint32_t g6, std::uint32_t b5) {
    return static_cast<std::uint16_t>((r5 << 11) | (g6 << 5) | b5);
}

#if KILN_SSE2
// ByteToBits<Max> for the bytes in eight 16-bit lanes: with x = q Max + 128, (x + (x >> 8)) >> 8, which
// equals the table for every byte (both Max of RGB565).
__m128i BytesToBits(__m128i q, short max) {
    // At most 255 x 63 + 128 = 16193, so the 16-bit lanes can't overflow. Byte 128 with max 31
    // gives x = 4096, then (4096 + 16) >> 8 = 16, as in the table.
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(q, _mm_set1_epi16(max)), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// RGB565 words of pixels eight at a time; returns how many pixels it did.
std::size_t Encode565Wide(const std::uint32_t* rgba8, std::size_t count, std::uint8_t* out) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    std::size_t i = 0;
    // Only whole groups of eight are done, so nothing past `count` is read or written; a row
    // shorter than eight returns 0 and is left to the caller.
    for (; i + 8 <= count; i += 8) {
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba8 + i));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba8 + i + 4));
        // One channel of all eight pixels as 16-bit lanes. The pack saturates as signed, which
        // changes nothing because the mask leaves at most 255.
        const auto channel = [&](int shift) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, shift), byte),
                                   _mm_and_si128(_mm_srli_epi32(p1, shift), byte));
        };
        const __m128i words = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(BytesToBits(channel(0), 31), 11),
                                                        _mm_slli_epi16(BytesToBits(channel(8), 63), 5)),
                                           BytesToBits(channel(16), 31));
        // SSE2 lanes are stored low byte first, the order the scalar loop in Encode writes by
        // hand.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 2), words);
    }
    return i;
}

// BitsToByte for eight 5- or 6-bit values: round(q / max x 255) = (q 255 + max / 2) / max, the division
// by a multiply-high and shift that is exact for every value that sum can take.
__m128i BitsToBytes(__m128i q, short max, unsigned short magic, int shift) {
    // The sum stays at or below 63 x 255 + 31 = 16096. For q = 16 and max = 31 it is 4080 + 15 =
    // 4095.
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(q, _mm_set1_epi16(255)), _mm_set1_epi16(max / 2));
    // The multiply-high already shifts by 16, so 8457 with shift 2 divides by 2^18 / 8457, just
    // under 31, and 16645 with shift 4 by 2^20 / 16645, just under 63. The sum 4095 gives 528,
    // then 528 >> 2 = 132. Magic, shift and max must change together.
    return _mm_srl_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(magic))),
                         _mm_cvtsi32_si128(shift));
}

// RGBA8 words from RGB565 eight at a time; returns how many pixels it did.
std::size_t Decode565Wide(const std::uint8_t* in, std::size_t count, std::uint32_t* rgba8) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 2));
        const __m128i r = BitsToBytes(_mm_srli_epi16(words, 11), 31, 8457, 2);
        const __m128i g =
            BitsToBytes(_mm_and_si128(_mm_srli_epi16(words, 5), _mm_set1_epi16(63)), 63, 16645, 4);
        const __m128i b = BitsToBytes(_mm_and_si128(words, _mm_set1_epi16(31)), 31, 8457, 2);
        const __m128i opaque = _mm_set1_epi16(255);
        // Interleaving gives g in the low half and 255 in the high half of each 32-bit lane; the
        // shift by 8 moves them to the green and alpha bytes. r and b interleaved already sit in
        // the red and blue bytes, so one OR completes the word.
        const __m128i ga = _mm_slli_epi32(_mm_unpacklo_epi16(g, opaque), 8);
        const __m128i gaHigh = _mm_slli_epi32(_mm_unpackhi_epi16(g, opaque), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba8 + i), _mm_or_si128(_mm_unpacklo_epi16(r, b), ga));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba8 + i + 4),
                         _mm_or_si128(_mm_unpackhi_epi16(r, b), gaHigh));
    }
    return i;
}
#endif

}  // namespace

// `out` must have room for count x 4, 3, 2 or 1 bytes, in the order of the cases. A count of zero
// writes nothing.
void Encode(TextureFormat format, const std::uint32_t* rgba8, std::size_t count, std::uint8_t* out) {
    switch (format) {
        case TextureFormat::RGBA32:
            // Written byte by byte through shifts, so the order in memory is r, g, b, a whatever
            // the machine's byte order.
            for (std::size_t i = 0; i < count; ++i, out += 4) {
                const std::uint32_t p = rgba8[i];
                out[0] = static_cast<std::uint8_t>(p);
                out[1] = static_cast<std::uint8_t>(p >> 8);
                out[2] = static_cast<std::uint8_t>(p >> 16);
                out[3] = static_cast<std::uint8_t>(p >> 24);
            }
            return;
        case TextureFormat::RGB24:
            for (std::size_t i = 0; i < count; ++i, out += 3) {
                const std::uint32_t p = rgba8[i];
                out[0] = static_cast<std::uint8_t>(p);
                out[1] = static_cast<std::uint8_t>(p >> 8);
                out[2] = static_cast<std::uint8_t>(p >> 16);
            }
            return;
        case TextureFormat::RGB565: {
            const auto& five = ByteToBits<31>();
            const auto& six = ByteToBits<63>();
            std::size_t i = 0;
#if KILN_SSE2
            // The wide loop reports how far it got. `rgba8` is indexed by i but `out` is a moving
            // pointer, so it has to be advanced by two bytes for each pixel done.
            i = Encode565Wide(rgba8, count, out);
            out += i * 2;
#endif
            for (; i < count; ++i, out += 2) {
                const std::uint32_t p = rgba8[i];
                const std::uint16_t word =
                    Pack565(five[p & 0xFF], six[(p >> 8) & 0xFF], five[(p >> 16) & 0xFF]);
                out[0] = static_cast<std::uint8_t>(word);
                out[1] = static_cast<std::uint8_t>(word >> 8);
            }
            return;
        }
        // Only alpha is kept; Decode returns such a pixel as white with that alpha.
        case TextureFormat::Alpha8:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = static_cast<std::uint8_t>(rgba8[i] >> 24);
            }
            return;
    }
}

// Encoding the result again in the same format gives the same bytes: a 5-bit 16 becomes 132 here,
// and 132 x 31 / 255 = 16.05 goes back to 16.
void Decode(TextureFormat format, const std::uint8_t* in, std::size_t count, std::uint32_t* rgba8) {
    switch (format) {
        case TextureFormat::RGBA32:
            for (std::size_t i = 0; i < count; ++i, in += 4) {
                rgba8[i] = PackRgba8(in[0], in[1], in[2], in[3]);
            }
            return;
        case TextureFormat::RGB24:
            for (std::size_t i = 0; i < count; ++i, in += 3) {
                rgba8[i] = PackRgba8(in[0], in[1], in[2], 255);
            }
            return;
        case TextureFormat::RGB565: {
            const auto& five = BitsToByte<31>();
            const auto& six = BitsToByte<63>();
            std::size_t i = 0;
#if KILN_SSE2
            i = Decode565Wide(in, count, rgba8);
            in += i * 2;
#endif
            for (; i < count; ++i, in += 2) {
                const std::uint32_t word =
                    static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8);
                // `word` is below 65536, so word >> 11 is at most 31 and needs no mask, unlike the
                // two lower fields.
                rgba8[i] = PackRgba8(five[word >> 11], six[(word >> 5) & 63], five[word & 31], 255);
            }
            return;
        }
        case TextureFormat::Alpha8:
            for (std::size_t i = 0; i < count; ++i) {
                rgba8[i] = PackRgba8(255, 255, 255, in[i]);
            }
            return;
    }
}

// RGB565 fields are divided by their own maximum rather than widened to a byte first, so a red of
// 16 reads as 16 / 31 = 0.5161 and not 132 / 255 = 0.5176. Channels the format doesn't store read
// as 1.
Color DecodeColor(TextureFormat format, const std::uint8_t* pixel) {
    const auto unit = [](std::uint8_t q) { return static_cast<float>(q) / 255.0f; };
    switch (format) {
        case TextureFormat::RGBA32:
            return {unit(pixel[0]), unit(pixel[1]), unit(pixel[2]), unit(pixel[3])};
        case TextureFormat::RGB24:
            return {unit(pixel[0]), unit(pixel[1]), unit(pixel[2]), 1};
        case TextureFormat::RGB565: {
            const std::uint32_t word =
                static_cast<std::uint32_t>(pixel[0]) | (static_cast<std::uint32_t>(pixel[1]) << 8);
            return {static_cast<float>(word >> 11) / 31.0f, static_cast<float>((word >> 5) & 63) / 63.0f,
                    static_cast<float>(word & 31) / 31.0f, 1};
        }
        case TextureFormat::Alpha8:
            return {1, 1, 1, unit(pixel[0])};
    }
    // Reached only when `format` matches none of the cases.
    return {};
}

// Each channel is rounded once, straight to the format's width. Going through a byte could round
// twice: 0.017 x 31 = 0.53 gives 1, but as a byte it is 4, and 4 x 31 / 255 = 0.49 would give 0.
void EncodeColor(TextureFormat format, Color color, std::uint8_t* out) {
    switch (format) {
        case TextureFormat::RGBA32:
            // Alpha is the only byte RGBA32 has beyond RGB24, so it is written first and the
            // colour bytes are shared through the fall-through.
            out[3] = UnitToByte(color.a);
            [[fallthrough]];
        case TextureFormat::RGB24:
            out[0] = UnitToByte(color.r);
            out[1] = UnitToByte(color.g);
            out[2] = UnitToByte(color.b);
            return;
        case TextureFormat::RGB565: {
            const std::uint16_t word =
                Pack565(UnitToBits(color.r, 31), UnitToBits(color.g, 63), UnitToBits(color.b, 31));
            out[0] = static_cast<std::uint8_t>(word);
            out[1] = static_cast<std::uint8_t>(word >> 8);
            return;
        }
        case TextureFormat::Alpha8:
            out[0] = UnitToByte(color.a);
            return;
    }
}

}  // namespace kiln::pixel_codec
