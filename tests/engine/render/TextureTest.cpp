/*
 * Checks how textures store, convert, sample and exchange pixels. Values are written through
 * SetPixel, raw bytes, PNG data or a rendered camera target, then compared with words worked out
 * by hand or by UnitToBits one channel at a time. A texture has two views of its pixels: the Get
 * calls see changes at once, while texels(), which drawing uses, changes on Apply. The RGB565
 * tests cover whole value ranges at sizes that are not multiples of eight, so leftover pixels are
 * checked too.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/PngCodec.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

TEST_F(RenderTest, Rgb565StoresKnownColoursAsLittleEndianWords) {
    // A colour and the word it must become, with red in the top 5 bits, green in the middle 6 and
    // blue in the low 5. In the last case 0.2 * 31 = 6.2 gives 6, 0.7 * 63 = 44.1 gives 44 and
    // 0.05 * 31 = 1.55 gives 2.
    struct Case {
        Color color;
        std::uint16_t word;
    };
    // Channels as round(v * 31), round(v * 63), round(v * 31): 0.5 gives 16, 32, 16.
    const Case cases[] = {{Color::Red(), 0xF800},
                          {Color::Green(), 0x07E0},
                          {Color::Blue(), 0x001F},
                          {Color::White(), 0xFFFF},
                          {Color::Black(), 0x0000},
                          {{0.5f, 0.5f, 0.5f, 1}, 0x8410},
                          {{0.2f, 0.7f, 0.05f, 1}, static_cast<std::uint16_t>((6 << 11) | (44 << 5) | 2)}};
    Ref<Texture2D> texture =
        engine().CreateAsset<Texture2D>(engine(), std::size(cases), 1, TextureFormat::RGB565);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        texture->SetPixel(static_cast<int>(i), 0, cases[i].color);
    }
    const auto raw = texture->GetRawTextureData();
    ASSERT_EQ(raw.size(), std::size(cases) * 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The low byte comes first: red, 0xF800, is stored as 0x00, 0xF8.
        EXPECT_EQ(raw[i * 2], cases[i].word & 0xFF) << i;
        EXPECT_EQ(raw[i * 2 + 1], cases[i].word >> 8) << i;
        // Back as q / (2^n - 1).
        const Color back = texture->GetPixel(static_cast<int>(i), 0);
        // The value read back is the stored step, not the colour that was set: 0.5 becomes 16 and
        // returns as 16 / 31, about 0.516.
        EXPECT_FLOAT_EQ(back.r, static_cast<float>(cases[i].word >> 11) / 31.0f);
        EXPECT_FLOAT_EQ(back.g, static_cast<float>((cases[i].word >> 5) & 63) / 63.0f);
        EXPECT_FLOAT_EQ(back.b, static_cast<float>(cases[i].word & 31) / 31.0f);
        // The format has no bits for alpha, so it reads as opaque.
        EXPECT_EQ(back.a, 1);
    }
}

TEST_F(RenderTest, EveryByteOfEachChannelReadsBackAsRgb565ByTheChannelRule) {
    // Pixel q holds the byte q in red, 255 - q in green and (q * 7) mod 256 in blue; 259 wide, so the last
    // few pixels fall outside any run of eight.
    constexpr int kWidth = 259;
    PixelBuffer source(kWidth, 1);
    const auto red = [](int x) { return static_cast<std::uint32_t>(x % 256); };
    const auto green = [](int x) { return static_cast<std::uint32_t>(255 - x % 256); };
    // 7 shares no factor with 256, so blue also takes each byte value once in 256 pixels, but in a
    // different order from red and green. A mix-up of channels would therefore show.
    const auto blue = [](int x) { return static_cast<std::uint32_t>((x * 7) % 256); };
    for (int x = 0; x < kWidth; ++x) {
        source.at(x, 0) = PackRgba8(static_cast<std::uint8_t>(red(x)), static_cast<std::uint8_t>(green(x)),
                                    static_cast<std::uint8_t>(blue(x)), 255);
    }
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), kWidth, 1, TextureFormat::RGB565);
    texture->ReadPixels(source, RectInt{0, 0, kWidth, 1}, 0, 0);
    const auto raw = texture->GetRawTextureData();
    // The expected value goes from byte to unit float to bits: green 128 is 128 / 255 * 63 = 31.6,
    // which gives 32. Dropping the low bits instead would also give 32 here, but not for each
    // byte.
    const auto bits = [](std::uint32_t q, std::uint32_t max) {
        return UnitToBits(static_cast<float>(q) / 255.0f, max);
    };
    for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t expected =
            (bits(red(x), 31) << 11) | (bits(green(x), 63) << 5) | bits(blue(x), 31);
        const std::uint32_t word =
            raw[static_cast<std::size_t>(x) * 2] |
            (static_cast<std::uint32_t>(raw[static_cast<std::size_t>(x) * 2 + 1]) << 8);
        ASSERT_EQ(word, expected) << "pixel " << x;
    }
}

TEST_F(RenderTest, EveryRgb565WordDecodesByTheChannelRule) {
    // Every 16-bit word at least once (pixel n holds word n mod 65536), in a picture whose pixel count is
    // no multiple of eight.
    constexpr int kWidth = 259;
    constexpr int kHeight = 254;
    std::vector<std::uint8_t> raw;
    // 259 * 254 is 65786 pixels, so all 65536 words appear and the first 250 appear again.
    for (int n = 0; n < kWidth * kHeight; ++n) {
        raw.push_back(static_cast<std::uint8_t>(n & 0xFF));
        raw.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
    }
    Ref<Texture2D> texture =
        engine().CreateAsset<Texture2D>(engine(), kWidth, kHeight, TextureFormat::RGB565);
    ASSERT_TRUE(texture->LoadRawTextureData(raw));
    // The comparison below reads texels(), which does not hold the loaded bytes until Apply.
    texture->Apply();
    // Widens a 5-bit or 6-bit channel to a byte with rounding: 16 of 31 is 16 / 31 * 255 = 131.6,
    // which gives 132.
    const auto byte = [](std::uint32_t q, std::uint32_t max) {
        return UnitToBits(static_cast<float>(q) / static_cast<float>(max), 255);
    };
    for (int n = 0; n < kWidth * kHeight; ++n) {
        const auto word = static_cast<std::uint32_t>(n & 0xFFFF);
        const std::uint32_t expected =
            PackRgba8(byte(word >> 11, 31), byte((word >> 5) & 63, 63), byte(word & 31, 31), 255);
        ASSERT_EQ(texture->texels().at(n % kWidth, n / kWidth), expected) << "word " << word;
    }
}

TEST_F(RenderTest, RenderedColoursReadBackAsRgb565ThroughTheByteRule) {
    // (1, 0.5, 0) is stored as the bytes 255, 128, 0; those become 31, round(128 / 255 * 63) = 32, 0.
    Camera& camera = MakeCamera({0, 0, 0}, 228, 512, 24);
    // At distance 2 the wall reaches 20 units to each side of the view axis, enough to fill the
    // view, so the loop can expect one word in each pixel.
    MakeQuad("wall", {40, 40}, MakeMaterial(ShaderKind::FlatColor, {1, 0.5f, 0, 1}), {0, 0, 2});
    Ref<Texture2D> photo = Capture(camera, TextureFormat::RGB565);
    const auto raw = photo->GetRawTextureData();
    ASSERT_EQ(raw.size(), 228u * 512u * 2u);
    const std::uint16_t expected = (31 << 11) | (32 << 5);
    for (std::size_t i = 0; i < raw.size(); i += 2) {
        ASSERT_EQ(raw[i] | (raw[i + 1] << 8), expected) << i;
    }
}

TEST_F(RenderTest, RowsAreStoredBottomFirst) {
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 2, 3, TextureFormat::RGB24);
    texture->SetPixel(1, 0, Color::Red());
    texture->SetPixel(0, 2, Color::Blue());
    // A pixel takes 3 bytes and a row holds 2 pixels, so (x, y) starts at byte (y * 2 + x) * 3,
    // and blue is the third byte of it.
    const auto raw = texture->GetRawTextureData();
    EXPECT_EQ(raw[3], 255);          // (1, 0) is the second pixel of the first row
    EXPECT_EQ(raw[4 * 3 + 2], 255);  // (0, 2) starts the last row
    // A camera's bottom half lands in the first half of the read-back.
    Camera& camera = MakeCamera({0, 0, 0}, 16, 16);
    camera.SetOrthographic(true);
    // The view spans y from -1 to 1. The quad is 1 high and centred at -0.5, so it covers -1 to 0,
    // the lower 8 of the 16 rows.
    camera.SetOrthographicSize(1);
    MakeQuad("floor half", {2, 1}, MakeMaterial(ShaderKind::FlatColor, Color::White()), {0, -0.5f, 1});
    Ref<Texture2D> image = Capture(camera);
    const auto bytes = image->GetRawTextureData();
    EXPECT_EQ(bytes[0], 255);
    // This is the last pixel of row 7, the topmost white row; the next check is the first pixel of
    // row 8, which is black.
    EXPECT_EQ(bytes[(16 * 7 + 15) * 3], 255);
    EXPECT_EQ(bytes[16 * 8 * 3], 0);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
}

TEST_F(RenderTest, PixelsAndRawBytesAreSizeCheckedAndDrawingSeesOnlyAppliedPixels) {
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 4, 2, TextureFormat::RGBA32);
    texture->SetName("probe");
    ExpectLog(LogKind::Error, "LoadRawTextureData got 7 bytes");
    // A 4x2 RGBA32 texture needs exactly 32 bytes.
    EXPECT_FALSE(texture->LoadRawTextureData(std::vector<std::uint8_t>(7)));
    ExpectLog(LogKind::Error, "SetPixels got 3 colours for 8 pixels");
    EXPECT_FALSE(texture->SetPixels(std::vector<Color>(3)));
    ExpectLog(LogKind::Error, "outside the 4x2 texture");
    // The rectangle starts at x = 3 and is 2 wide, so it would end at 5 in a texture 4 wide. The
    // result is empty rather than cut to the part inside.
    EXPECT_TRUE(texture->GetPixels(RectInt{3, 0, 2, 1}).empty());

    EXPECT_TRUE(texture->SetPixels(std::vector<Color>(8, Color::Green())));
    EXPECT_EQ(texture->texels().at(0, 0), 0u) << "not applied yet";
    texture->Apply();
    EXPECT_EQ(texture->texels().at(3, 1), PackColor(Color::Green()));
    EXPECT_EQ(texture->GetPixels(RectInt{1, 1, 2, 1}), (std::vector<Color>{Color::Green(), Color::Green()}));

    // Passing true gives up the readable pixels after applying them: GetPixels then logs an error
    // and returns nothing, while texels() keeps its content.
    texture->Apply(true);
    EXPECT_FALSE(texture->isReadable());
    ExpectLog(LogKind::Error, "no longer readable");
    EXPECT_TRUE(texture->GetPixels().empty());
    EXPECT_EQ(texture->texels().at(3, 1), PackColor(Color::Green())) << "drawing still has it";
}

TEST_F(RenderTest, SamplingWrapsOrClampsAndFiltersBetweenTexels) {
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 2, 1, TextureFormat::RGBA32);
    texture->SetPixels(std::vector<Color>{Color::Black(), Color::White()});
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Black()) << "repeats";
    // A negative index wraps to the far end, so -1 is the last texel. The % operator alone would
    // leave it at -1.
    EXPECT_EQ(texture->GetPixel(-1, 0), Color::White());
    EXPECT_NEAR(texture->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
    // The texel centres lie at u = 0.25 and 0.75. At u = 0 the sample is halfway between the first
    // texel and the wrapped last one, so black and white give 0.5. With Clamp both neighbours are
    // the black texel, and the result is 0.
    EXPECT_NEAR(texture->GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-6f)
        << "between the last and the first texel";
    texture->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetPixel(5, 0), Color::White());
    EXPECT_NEAR(texture->GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-6f);
}

TEST_F(RenderTest, PngRoundTripKeepsEveryPixelAndRejectsGarbage) {
    Ref<Texture2D> source = engine().CreateAsset<Texture2D>(engine(), 5, 3, TextureFormat::RGBA32);
    std::vector<std::uint8_t> bytes;
    // Alpha runs from 15 to 239, so no pixel is fully clear or fully opaque. A codec that dropped
    // alpha or multiplied colour by it would change the bytes.
    for (int i = 0; i < 15; ++i) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 3),
                                   static_cast<std::uint8_t>(i * i), static_cast<std::uint8_t>(i * 16 + 15)});
    }
    ASSERT_TRUE(source->LoadRawTextureData(bytes));
    const std::vector<std::uint8_t> png = source->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an 8-byte signature whose second byte is 'P'.
    EXPECT_EQ(png[1], 'P');

    // The texture starts at 1x1, so LoadImage has to take its size from the picture.
    Ref<Texture2D> loaded = engine().CreateAsset<Texture2D>(engine(), 1, 1, TextureFormat::RGBA32);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    const auto back = loaded->GetRawTextureData();
    EXPECT_TRUE(std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()));
    // Pixel (4, 2) is number 2 * 5 + 4 = 14, so its bytes are 56 to 59. No Apply is called here,
    // which shows that LoadImage does that itself.
    EXPECT_EQ(loaded->texels().at(4, 2), PackRgba8(bytes[56], bytes[57], bytes[58], bytes[59])) << "applied";

    ExpectLog(LogKind::Error, "LoadImage");
    EXPECT_FALSE(loaded->LoadImage(std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(loaded->width(), 5) << "unchanged";
    std::string error;
    // Half of a valid file still has a good signature, so this tests data that breaks off midway.
    // Decode returns an empty result and fills in error.
    EXPECT_TRUE(PngCodec::Decode(std::span<const std::uint8_t>(png.data(), png.size() / 2), error).empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderTest, ReadPixelsOutsideTheSourceReadsOnlyThePartInside) {
    Camera& camera = MakeCamera({0, 0, 0}, 8, 8);
    camera.SetBackgroundColor(Color::White());
    camera.Render();
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 8, 8, TextureFormat::RGB24);
    renderer().PushActiveTarget(camera.targetTexture().get());
    ExpectLog(LogKind::Error, "ReadPixels");
    // The rectangle covers 4 to 11 on both axes of an 8x8 source, so only a 4x4 corner exists. It
    // lands at (0, 0) to (3, 3), and (4, 4) keeps its initial black. The problem is logged, yet
    // the part inside is still copied.
    renderer().ReadPixels(*texture, RectInt{4, 4, 8, 8}, 0, 0);
    renderer().PopActiveTarget();
    EXPECT_EQ(texture->GetPixel(3, 3), Color::White());
    EXPECT_EQ(texture->GetPixel(4, 4), (Color{0, 0, 0, 1}));
}

TEST_F(RenderTest, BadSizesAreLoggedAndClamped) {
    // The message comes while the asset is being created, so it has to be expected before
    // CreateAsset.
    ExpectLog(LogKind::Error, "Texture2D: size 0 x 5");
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 0, 5);
    EXPECT_EQ(texture->width(), 1);
    ExpectLog(LogKind::Error, "depth bits");
    // 13 is not an accepted depth, so the target falls back to 24 instead of failing.
    Ref<RenderTexture> target = engine().CreateAsset<RenderTexture>(engine(), 4, 4, 13);
    EXPECT_EQ(target->depth(), 24);
}

}  // namespace
}  // namespace kiln::testing
