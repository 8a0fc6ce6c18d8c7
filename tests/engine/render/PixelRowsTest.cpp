/*
 * Proves the byte-level blending arithmetic first and the row kernels after it. The division by
 * 255 is checked over its whole input range, Blend is then checked against a plainly written
 * formula at every alpha, and finally the solid, pixel and coverage kernels are checked against
 * Blend. The order matters when reading failures, since a broken division or Blend makes the later
 * results meaningless. Inputs come from a deterministic generator, so a failure repeats with the
 * same numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/detail/PixelRows.h"
#include "engine/render/detail/TexelLanes.h"

namespace kiln {
namespace {

using pixel_rows::Blend;
using pixel_rows::MakeSource;
using pixel_rows::MakeTint;
using pixel_rows::Source;
using pixel_rows::SourceOf;

// Two blocks of four pixels and a tail of one.
constexpr std::size_t kLongestRow = 9;

std::uint32_t Rounded(std::uint32_t t) {
    return (t + 127) / 255;  // t / 255 is never a half, 255 being odd
}

std::uint32_t Channel(std::uint32_t pixel, int c) {
    return (pixel >> (8 * c)) & 0xFF;
}

// Destination pixels that differ in every channel from one index to the next.
std::array<std::uint32_t, kLongestRow> Backdrop(std::uint32_t seed) {
    std::array<std::uint32_t, kLongestRow> row{};
    // The added 1 keeps seed 0 from starting the generator at zero, a state that the xor and shift
    // steps below can never leave.
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::uint32_t& p : row) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        p = x;
    }
    return row;
}

TEST(PixelRowsTest, DivisionBy255RoundsExactlyOverItsWholeDomainInEitherLane) {
    int wrong = 0;
    for (std::uint32_t t = 0; t <= 255 * 255; ++t) {
        // The second lane runs downwards while the first runs up, so small values are paired with
        // large ones and a carry from the low lane into the high one would show. Both stay at or
        // below 65025 and fit in 16 bits. At t = 0 the lanes must give 0 and 255.
        const std::uint32_t other = 255 * 255 - t;
        const std::uint32_t both = texel::Div255Lanes(t | (other << 16));
        wrong += texel::Div255(t) != Rounded(t) ? 1 : 0;
        wrong += (both & 0xFFFF) != Rounded(t) || (both >> 16) != Rounded(other) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PixelRowsTest, BlendIsExactStraightAlphaOver) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        const std::array<std::uint32_t, kLongestRow> under = Backdrop(a);
        // The top byte is cleared so that the alpha under test can be put there. The xor changes
        // the colour bits without ever touching that byte.
        const std::uint32_t over = (under[0] & 0x00FFFFFFu) ^ 0x00A5C35Au;
        std::uint32_t dst = under[1];
        Blend(dst, SourceOf(over | (a << 24)));
        for (int c = 0; c < 4; ++c) {
            // Alpha blends as if the source channel were 255, whatever its real alpha is; a alone
            // acts as the weight.
            const std::uint32_t from = c == 3 ? 255 : Channel(over, c);
            ASSERT_EQ(Channel(dst, c), Rounded(from * a + Channel(under[1], c) * (255 - a)))
                << "alpha " << a << ", channel " << c;
        }
    }
}

// Every row kernel against Blend pixel by pixel, at every alpha and at every length up to two whole SIMD
// blocks and a tail, so the block body and the tail must agree bit for bit.
TEST(PixelRowsTest, RowKernelsGiveBlendsBitsAtEveryLength) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::size_t n = 1; n <= kLongestRow; ++n) {
            // As n stays below 16, each pair of alpha and length gets its own seed. The largest is
            // 255 * 16 + 9 = 4089, so the colours, offset by 4096, never share a seed with a
            // backdrop.
            const std::array<std::uint32_t, kLongestRow> under = Backdrop(a * 16 + n);
            const std::array<std::uint32_t, kLongestRow> colours = Backdrop(a * 16 + n + 4096);

            // A solid colour.
            const Source solid =
                MakeSource(Channel(colours[0], 0), Channel(colours[0], 1), Channel(colours[0], 2), a);
            std::array<std::uint32_t, kLongestRow> row = under;
            pixel_rows::BlendSolidRow(row.data(), n, solid);
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t expected = under[i];
                Blend(expected, solid);
                ASSERT_EQ(row[i], expected) << "solid, alpha " << a << ", length " << n << ", pixel " << i;
            }

            // Pixels of their own colours, all of alpha a, then of alphas around a.
            for (const bool mixed : {false, true}) {
                std::array<std::uint32_t, kLongestRow> pixels{};
                for (std::size_t i = 0; i < n; ++i) {
                    // Steps of 37 wrap within a byte: from a = 240 the alphas run 240, 21, 58. A
                    // block then holds unlike alphas, whereas the unmixed pass gives whole blocks
                    // that are entirely clear at a = 0 or entirely opaque at a = 255.
                    const std::uint32_t alpha = mixed ? (a + static_cast<std::uint32_t>(i) * 37) & 0xFF : a;
                    pixels[i] = (colours[i] & 0x00FFFFFFu) | (alpha << 24);
                }
                row = under;
                pixel_rows::BlendPixelRow(row.data(), pixels.data(), n);
                for (std::size_t i = 0; i < n; ++i) {
                    std::uint32_t expected = under[i];
                    Blend(expected, SourceOf(pixels[i]));
                    ASSERT_EQ(row[i], expected) << "pixels, alpha " << a << ", mixed " << mixed << ", length "
                                                << n << ", pixel " << i;
                }
            }

            // Coverage a through an opaque and a translucent tint.
            for (const float tintAlpha : {1.0f, 0.6f}) {
                const Color colour{0.2f, 0.7f, 0.9f, tintAlpha};
                const pixel_rows::Tint tint = MakeTint(colour);
                const std::vector<std::uint8_t> coverage(n, static_cast<std::uint8_t>(a));
                row = under;
                pixel_rows::BlendCoverageRow(row.data(), coverage.data(), n, tint);
                // Coverage and tint alpha are combined into one rounded byte before blending. A
                // tint alpha of 0.6 is 153, so coverage 128 gives 19584 / 255 = 76.8, rounded to
                // 77; with the opaque tint the result is the coverage itself.
                const std::uint32_t alpha = texel::Div255(a * tint.a);
                for (std::size_t i = 0; i < n; ++i) {
                    std::uint32_t expected = under[i];
                    // The kernel must match a Blend whose source keeps the tint's colour and takes
                    // just its alpha from the coverage.
                    Blend(expected, MakeSource(tint.r, tint.g, tint.b, alpha));
                    ASSERT_EQ(row[i], expected) << "coverage, alpha " << a << ", tint alpha " << tint.a
                                                << ", length " << n << ", pixel " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kiln
