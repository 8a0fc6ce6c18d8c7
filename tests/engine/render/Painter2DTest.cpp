/*
 * Draws shapes, textures, nine-slices and glyph coverage into small pixel buffers with the CPU
 * painter, then compares the resulting 32-bit words exactly or counts how many match. Each test
 * builds its own buffer and painter, so no drawing carries over between tests. Row 0 is the bottom
 * of the target, and colours are packed with red in the low byte and alpha in the top one.
 * Expected values come either from hand-worked numbers or from Over, a plain per-channel blend
 * that serves as the reference for the painter's row code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Texture2D.h"
#include "tests/support/KilnTest.h"

namespace kiln {
namespace {

// Channels are not masked, so each must be at most 255 or it spills into the next byte. Rgba(255,
// 0, 0) gives 0xFF0000FF, the same word as kRed.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kBlue = 0xFFFF0000u;

// Compares whole words, alpha included, so a half-transparent red pixel does not count as kRed.
int CountPixels(const PixelBuffer& image, std::uint32_t value) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.at(x, y) == value ? 1 : 0;
        }
    }
    return count;
}

class Painter2DTest : public kiln::testing::KilnTest {
protected:
    // A point-sampled, clamped texture from bottom-first rows of colours.
    Ref<Texture2D> MakeTexture(int width, int height, const std::vector<Color>& colors) {
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), width, height);
        // Point sampling gives each target pixel the colour of a single texel, which is what
        // allows exact comparisons. The bilinear test overrides this after creation.
        texture->SetFilterMode(FilterMode::Point);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetPixels(colors);
        texture->Apply();
        return texture;
    }
};

TEST_F(Painter2DTest, APixelIsInsideWhenItsCentreIs) {
    PixelBuffer image(6, 6, 0);
    Painter2D painter(image);
    // The quad spans 1.5 to 3.5 on both axes. Centres at 1.5 and 2.5 count as inside, while 3.5
    // sits on the far edge and does not, so the near edge is included and the far one excluded: 2
    // x 2 pixels.
    painter.FillQuad({}, Rect{1.5f, 1.5f, 2, 2}, Color::Red());
    EXPECT_EQ(CountPixels(image, kRed), 4);
    EXPECT_EQ(image.at(1, 1), kRed);
    EXPECT_EQ(image.at(2, 2), kRed);
    EXPECT_EQ(image.at(3, 3), 0u);
}

TEST_F(Painter2DTest, ShapesSharingAnEdgeNeverDrawAPixelTwice) {
    PixelBuffer image(8, 4, 0);
    Painter2D painter(image);
    const Color halfWhite{1, 1, 1, 0.5f};
    // The seams at 2.3 and 5.2 split the columns into 0-1, 2-4 and 5-7. Neither seam is near a
    // pixel centre, so float rounding in 2.3 + 2.9 cannot move a column to the other side.
    painter.FillQuad({}, Rect{0, 0, 2.3f, 4}, halfWhite);
    painter.FillQuad({}, Rect{2.3f, 0, 2.9f, 4}, halfWhite);
    painter.FillQuad({}, Rect{5.2f, 0, 2.8f, 4}, halfWhite);
    // Half-transparent paint makes an overlap visible: a pixel painted twice would hold a
    // different word from one painted once, and a gap would stay 0. Either would bring the count
    // below 32.
    const std::uint32_t once = image.at(0, 0);
    EXPECT_EQ(CountPixels(image, once), 32);
}

TEST_F(Painter2DTest, BlendingIsStraightAlphaOverWithRounding) {
    struct Case {
        const char* name;
        std::uint32_t under;
        Color over;
        std::uint32_t expected;
    };
    // An alpha of 0.5 becomes byte 128, so red over blue leaves 255 * 128 / 255 = 128 red and 255
    // * 127 / 255 = 127 blue. Over a clear pixel the colour is weighted by alpha and not divided
    // back by the resulting alpha, hence red 128 with alpha 128. A quarter is 63.75, which rounds
    // to 64.
    const Case cases[] = {
        {"half red over opaque blue", Rgba(0, 0, 255), {1, 0, 0, 0.5f}, Rgba(128, 0, 127)},
        {"half red over clear", Rgba(0, 0, 0, 0), {1, 0, 0, 0.5f}, Rgba(128, 0, 0, 128)},
        {"opaque replaces", Rgba(10, 20, 30), {0, 1, 0, 1}, Rgba(0, 255, 0)},
        {"clear leaves alone", Rgba(10, 20, 30), {1, 1, 1, 0}, Rgba(10, 20, 30)},
        {"quarter white over black", Rgba(0, 0, 0), {1, 1, 1, 0.25f}, Rgba(64, 64, 64)},
    };
    for (const Case& c : cases) {
        PixelBuffer image(1, 1, c.under);
        Painter2D painter(image);
        painter.FillRect({0, 0, 1, 1}, c.over);
        EXPECT_EQ(image.at(0, 0), c.expected) << c.name;
    }
}

// round(t / 255), written plainly.
std::uint32_t Rounded(std::uint32_t t) {
    // Adding 127 is enough to round to nearest because 255 is odd and no t falls exactly halfway:
    // 127 gives 254 / 255 = 0 and 128 gives 255 / 255 = 1.
    return (t + 127) / 255;
}

// What straight-alpha blending of one pixel gives, worked out channel by channel.
std::uint32_t Over(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // The fourth source value is 255 so that alpha goes through the same formula as the colours: a
    // plus what remains of the destination's alpha. An opaque destination therefore stays at 255
    // for every a.
    const std::uint32_t src[4] = {r, g, b, 255};
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t d = (dst >> (8 * c)) & 0xFF;
        // The weighted sum is at most 255 * 255, so the rounded result fits its byte and the
        // shifted parts never overlap.
        out |= Rounded(src[c] * a + d * (255 - a)) << (8 * c);
    }
    return out;
}

TEST_F(Painter2DTest, RowsBlendToTheSameBitsAsOnePixelAtATime) {
    // Rows 13 wide: the four-at-a-time kernels and their one-at-a-time ends both run.
    std::uint32_t seed = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps, so the fixed seed yields the same sequence on every run. The
        // shift drops the weakest low bits and leaves the top byte of the result zero.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    constexpr int kWide = 13;
    PixelBuffer under(kWide, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kWide; ++x) {
            // Since next() leaves the top byte clear, this gives every backdrop pixel an alpha of
            // exactly 1. The alpha channel of the blend is thus tested on a destination that is
            // not opaque.
            under.at(x, y) = next() | 0x01000000u;
        }
    }
    // A solid colour.
    PixelBuffer solid = under;
    // The three draws use separate copies of the backdrop and separate rows: solid on row 0,
    // texture on row 1, coverage on row 2.
    Painter2D(solid).FillRect({0, 0, kWide, 1}, Color{0.2f, 0.6f, 1, 0.3f});
    // Texels with every kind of alpha, drawn one to one.
    std::vector<Color> texels;
    std::vector<std::uint32_t> bytes;
    for (int x = 0; x < kWide; ++x) {
        // The first two texels pin the extremes, fully clear and fully opaque; the others take
        // whatever alpha the sequence gives. The original bytes are kept beside the float colours,
        // because the check needs v / 255 to come back as exactly v.
        const std::uint32_t a = x == 0 ? 0 : (x == 1 ? 255 : next() & 0xFF);
        const std::uint32_t r = next() & 0xFF;
        const std::uint32_t g = next() & 0xFF;
        const std::uint32_t b = next() & 0xFF;
        bytes.push_back(r | (g << 8) | (b << 16) | (a << 24));
        texels.push_back({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
    }
    Ref<Texture2D> texture = MakeTexture(kWide, 1, texels);
    PixelBuffer textured = under;
    Painter2D(textured).DrawTexture({}, Rect{0, 1, kWide, 1}, *texture, Rect{0, 0, 1, 1}, Color::White());
    // Coverage through a half-transparent colour.
    std::vector<std::uint8_t> coverage;
    for (int x = 0; x < kWide; ++x) {
        // The first four amounts are zero, so one whole group of four has nothing to paint and
        // must leave the backdrop untouched.
        coverage.push_back(static_cast<std::uint8_t>(x < 4 ? 0 : next() & 0xFF));
    }
    PixelBuffer glyph = under;
    Painter2D(glyph).BlitCoverage({coverage.data(), kWide, 1, kWide}, 0, 2, Color{1, 0.5f, 0, 0.5f});

    for (int x = 0; x < kWide; ++x) {
        // The bytes of the fill colour: 0.2, 0.6 and 1 give 51, 153 and 255, and 0.3 is 76.5,
        // which rounds up to 77.
        EXPECT_EQ(solid.at(x, 0), Over(under.at(x, 0), 51, 153, 255, 77)) << x;
        const std::uint32_t t = bytes[static_cast<std::size_t>(x)];
        EXPECT_EQ(textured.at(x, 1),
                  Over(under.at(x, 1), t & 0xFF, (t >> 8) & 0xFF, (t >> 16) & 0xFF, t >> 24))
            << x;
        // Coverage is first scaled by the colour's alpha byte, 128, and rounded to a byte; only
        // then does the blend round again. Merging the two roundings into one could change the
        // last bit.
        const std::uint32_t a = Rounded(coverage[static_cast<std::size_t>(x)] * 128u);
        EXPECT_EQ(glyph.at(x, 2), Over(under.at(x, 2), 255, 128, 0, a)) << x;
    }
}

TEST_F(Painter2DTest, TheClipCutsEveryDraw) {
    PixelBuffer image(8, 8, 0);
    Painter2D painter(image);
    // The clip leaves columns 2 to 4 and rows 3 to 4, six pixels. The second draw starts outside
    // the target and must still be cut to the same six.
    painter.SetClip({2, 3, 3, 2});
    painter.FillQuad({}, Rect{0, 0, 8, 8}, Color::Red());
    painter.FillRect({-5, -5, 100, 100}, Color::Red());
    EXPECT_EQ(CountPixels(image, kRed), 6);
    EXPECT_EQ(image.at(2, 3), kRed);
    EXPECT_EQ(image.at(4, 4), kRed);
    EXPECT_EQ(image.at(5, 4), 0u);
    // A clip wholly outside the target leaves nothing to draw on, so not a single blue pixel may
    // appear.
    painter.SetClip({100, 100, 5, 5});
    painter.FillQuad({}, Rect{0, 0, 8, 8}, Color::Blue());
    EXPECT_EQ(CountPixels(image, kBlue), 0);
}

TEST_F(Painter2DTest, TextureRowsGoBottomFirstOntoTheTarget) {
    // Bottom row red, blue; top row green, white.
    Ref<Texture2D> texture = MakeTexture(2, 2, {Color::Red(), Color::Blue(), Color::Green(), Color::White()});
    PixelBuffer image(4, 4, 0);
    Painter2D painter(image);
    // Each texel becomes a 2 x 2 block, so x = 3, y = 1 belongs to the bottom right texel, blue.
    painter.DrawTexture({}, Rect{0, 0, 4, 4}, *texture, Rect{0, 0, 1, 1}, Color::White());
    EXPECT_EQ(image.at(0, 0), kRed);
    EXPECT_EQ(image.at(3, 1), kBlue);
    EXPECT_EQ(image.at(1, 3), Rgba(0, 255, 0));
    EXPECT_EQ(image.at(3, 3), kWhite);
    EXPECT_EQ(CountPixels(image, kRed), 4);
}

TEST_F(Painter2DTest, ATintMultipliesTheTexels) {
    Ref<Texture2D> texture = MakeTexture(1, 1, {Color{1, 0.5f, 1, 1}});
    PixelBuffer image(2, 2, Rgba(0, 0, 0));
    Painter2D painter(image);
    // The product is (0.5, 0.5, 0), which packs to (128, 128, 0).
    painter.DrawTexture({}, Rect{0, 0, 2, 2}, *texture, Rect{0, 0, 1, 1}, Color{0.5f, 1, 0, 1});
    EXPECT_EQ(image.at(1, 1), Rgba(128, 128, 0));
}

TEST_F(Painter2DTest, AClampedRegionNeverBleedsIntoItsNeighbours) {
    Ref<Texture2D> texture = MakeTexture(4, 1, {Color::Red(), Color::Red(), Color::Blue(), Color::Blue()});
    texture->SetFilterMode(FilterMode::Bilinear);
    PixelBuffer image(16, 2, 0);
    Painter2D painter(image);
    // The source region holds just the two red texels. The last column samples u = 15.5 / 16 * 0.5
    // = 0.484, or 1.44 texels from the first centre, so plain bilinear filtering would mix in 44%
    // of the blue texel. Holding samples within the region keeps the 16 x 2 pixels pure red.
    painter.DrawTexture({}, Rect{0, 0, 16, 2}, *texture, Rect{0, 0, 0.5f, 1}, Color::White());
    EXPECT_EQ(CountPixels(image, kRed), 32);
}

TEST_F(Painter2DTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // 3 x 3 texels: corners red, edges blue, centre white.
    const Color r = Color::Red();
    const Color b = Color::Blue();
    const Color w = Color::White();
    Ref<Texture2D> texture = MakeTexture(3, 3, {r, b, r, b, w, b, r, b, r});
    PixelBuffer image(10, 8, 0);
    Painter2D painter(image);
    // A border of one texel is drawn 2 pixels wide. That makes four corners of 2 x 2, a centre of
    // 6 x 4, and 40 edge pixels out of 80.
    painter.DrawNineSlice({}, Rect{0, 0, 10, 8}, *texture, Rect{0, 0, 3, 3}, glm::vec4(1), glm::vec4(2),
                          Color::White());
    EXPECT_EQ(CountPixels(image, kRed), 4 * 4);
    EXPECT_EQ(CountPixels(image, kWhite), 6 * 4);
    EXPECT_EQ(CountPixels(image, kBlue), 80 - 16 - 24);
    EXPECT_EQ(image.at(1, 1), kRed);
    EXPECT_EQ(image.at(2, 1), kBlue);
    EXPECT_EQ(image.at(2, 2), kWhite);

    PixelBuffer hollow(10, 8, 0);
    Painter2D hollowPainter(hollow);
    hollowPainter.DrawNineSlice({}, Rect{0, 0, 10, 8}, *texture, Rect{0, 0, 3, 3}, glm::vec4(1), glm::vec4(2),
                                Color::White(), false);
    // With the last argument false the centre is skipped, so its 6 x 4 pixels keep the value 0.
    EXPECT_EQ(CountPixels(hollow, 0), 24);
}

TEST_F(Painter2DTest, NineSliceBordersWiderThanTheRectangleShrinkTogether) {
    const Color r = Color::Red();
    const Color b = Color::Blue();
    // The centre is blue like the edges, so anything left between the corners would show up as
    // missing red.
    Ref<Texture2D> texture = MakeTexture(3, 3, {r, b, r, b, b, b, r, b, r});
    PixelBuffer image(4, 4, 0);
    Painter2D painter(image);
    painter.DrawNineSlice({}, Rect{0, 0, 4, 4}, *texture, Rect{0, 0, 3, 3}, glm::vec4(1), glm::vec4(4),
                          Color::White());
    // Borders of 4 on each side of a 4-wide rectangle become 2: four corners, nothing between.
    EXPECT_EQ(CountPixels(image, kRed), 16);
}

TEST_F(Painter2DTest, RadialFillsCoverTheirShareOfTheRectangle) {
    constexpr float kPi = std::numbers::pi_v<float>;
    struct Case {
        float share;
        int pixels;
    };
    for (const Case c : {Case{0.25f, 25}, Case{0.5f, 50}, Case{0.75f, 75}, Case{1.0f, 100}, Case{0.0f, 0}}) {
        PixelBuffer image(10, 10, 0);
        Painter2D painter(image);
        // From straight down, clockwise.
        PaintFill fill{PaintFill::Kind::Radial, {0.5f, 0.5f}, -kPi / 2, -c.share * 2 * kPi};
        painter.FillQuad({}, Rect{0, 0, 10, 10}, Color::Red(), fill);
        // The centre of the fill is at (5, 5) and pixel centres are at halves, so none falls on a
        // quarter line and the counts are exact. A full turn must fill everything rather than
        // collapse into an empty sweep.
        EXPECT_EQ(CountPixels(image, kRed), c.pixels) << c.share;
        // A quarter turn clockwise from straight down sweeps the lower left quadrant, so the
        // neighbouring quadrants must stay empty. The counts alone could not tell the quadrants
        // apart.
        if (c.share == 0.25f) {
            EXPECT_EQ(image.at(1, 1), kRed);
            EXPECT_EQ(image.at(8, 1), 0u);
            EXPECT_EQ(image.at(1, 8), 0u);
        }
    }
}

TEST_F(Painter2DTest, ATurnedQuadCoversAboutItsArea) {
    PixelBuffer image(40, 40, 0);
    Painter2D painter(image);
    const float c = std::cos(std::numbers::pi_v<float> / 4);
    // A turn of 45 degrees about (20, 20) makes the square a diamond reaching 14.14 pixels along
    // each axis. Pixel (20, 33) has its centre 0.5 + 13.5 = 14 away, just inside, though an
    // unturned square would stop at 30. Pixel (7, 7) is at 12.5 + 12.5 = 25, well outside.
    const PaintTransform turn{{c, c}, {-c, c}, {20, 20}};
    painter.FillQuad(turn, Rect{-10, -10, 20, 20}, Color::Red());
    const int covered = CountPixels(image, kRed);
    EXPECT_NEAR(covered, 400, 30);
    EXPECT_EQ(image.at(20, 20), kRed);
    EXPECT_EQ(image.at(20, 33), kRed);
    EXPECT_EQ(image.at(7, 7), 0u);
    EXPECT_EQ(image.at(33, 33), 0u);
}

TEST_F(Painter2DTest, CoverageBlendsTheColourByItsAmount) {
    const std::uint8_t pixels[] = {255, 128, 0, 255};  // top row first
    const CoverageView glyph{pixels, 2, 2, 2};
    PixelBuffer image(4, 4, Rgba(0, 0, 0));
    Painter2D painter(image);
    // The given position is where the glyph's top left pixel goes, and its later rows go down the
    // target. The row {255, 128} therefore lands on y = 2 and {0, 255} on y = 1.
    painter.BlitCoverage(glyph, 1, 2, Color::White());
    EXPECT_EQ(image.at(1, 2), kWhite);
    EXPECT_EQ(image.at(2, 2), Rgba(128, 128, 128));
    EXPECT_EQ(image.at(1, 1), Rgba(0, 0, 0));
    EXPECT_EQ(image.at(2, 1), kWhite);
    // Partly outside the target: the rest still lands.
    painter.BlitCoverage(glyph, -1, 0, Color::Red());
    EXPECT_EQ(image.at(0, 0), Rgba(128, 0, 0));
}

TEST_F(Painter2DTest, DegenerateShapesDrawNothing) {
    PixelBuffer image(4, 4, 0);
    Painter2D painter(image);
    // Three ways to have no area: a transform that flattens x, a zero width, and a width that is
    // not a number.
    painter.FillQuad(PaintTransform{{0, 0}, {0, 1}, {0, 0}}, Rect{0, 0, 4, 4}, Color::Red());
    painter.FillQuad({}, Rect{0, 0, 0, 4}, Color::Red());
    painter.FillQuad({}, Rect{0, 0, NAN, 4}, Color::Red());
    EXPECT_EQ(CountPixels(image, 0), 16);
    // Far too large is cut to the target, not wrapped round.
    painter.FillQuad(PaintTransform::Scaling({1e7f, 1e7f}), Rect{0, 0, 4, 4}, Color::Red());
    EXPECT_EQ(CountPixels(image, kRed), 16);
}

}  // namespace
}  // namespace kiln
