/*
 * Draws one canvas tree with text set in DejaVu Sans, encodes the screen as a PNG and compares it
 * pixel by pixel with a stored picture. The fixture loads the font and makes it the UI's default
 * before the test builds its tree. The test then draws, compares the screen with the golden and
 * reads back the sizes best fit chose, so the size checks depend on the draw having run. With the
 * update variable set, the comparison is replaced by a write, while the size checks still run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RasterFace.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

// Goldens live beside this file. WISPDECK_UPDATE_GOLDENS=1 rewrites them; a mismatch leaves the picture
// drawn next to the golden as <name>.actual.png for a look.
std::filesystem::path GoldenPath(const char* name) {
    // The folder comes from __FILE__, so the source tree must still be where it was when the test
    // was compiled.
    return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

// A file that can't be opened gives an empty vector, which ExpectMatchesGolden() reports as a
// missing golden.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening the stream truncates a file already there. The folder itself is not created.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The ASSERT lines leave only this function, so the calling test carries on after a failed
// comparison.
void ExpectMatchesGolden(const kiln::PixelBuffer& image, const char* name) {
    const std::filesystem::path path = GoldenPath(name);
    std::string error;
    // One encoding serves both as the new golden and as the .actual.png.
    const std::vector<std::uint8_t> png = PngCodec::Encode(image, false, error);
    ASSERT_FALSE(png.empty()) << error;
    const char* update = std::getenv("WISPDECK_UPDATE_GOLDENS");
    // Only the exact value 1 rewrites; "0" or an empty value still compares.
    if (update != nullptr && std::string(update) == "1") {
        WriteBytes(path, png);
        return;
    }
    const std::vector<std::uint8_t> stored = ReadBytes(path);
    ASSERT_FALSE(stored.empty()) << "no golden at " << path << " (WISPDECK_UPDATE_GOLDENS=1 makes it)";
    // The sizes are asserted before the loop because the golden is read at the drawn image's
    // coordinates. The width check also prints the decoder's error.
    const kiln::PixelBuffer golden = PngCodec::Decode(stored, error);
    ASSERT_EQ(golden.width(), image.width()) << error;
    ASSERT_EQ(golden.height(), image.height());
    int different = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The golden is stored without alpha.
            different += (golden.at(x, y) & 0xFFFFFFu) != (image.at(x, y) & 0xFFFFFFu) ? 1 : 0;
        }
    }
    // replace_extension() changes the path it is called on, so it works on a copy and the message
    // below still names the golden. For panel_tree.png the copy becomes panel_tree.actual.png.
    if (different != 0) {
        WriteBytes(std::filesystem::path(path).replace_extension(".actual.png"), png);
    }
    EXPECT_EQ(different, 0) << "pixels differ from " << path;
}

class GoldenTest : public UiTest {
protected:
    // The font is made only when both faces load; otherwise dejaVu_ stays null and the test stops
    // at its first assertion.
    GoldenTest() : fonts_(engine().log()) {
        kiln::FontFace* regular = fonts_.Get(FontStyle::Normal);
        kiln::FontFace* bold = fonts_.Get(FontStyle::Bold);
        if (regular != nullptr && bold != nullptr) {
            dejaVu_ = engine().CreateAsset<Font>(std::make_shared<RasterFace>(*regular),
                                                 std::make_shared<RasterFace>(*bold));
            ui().SetDefaultFont(dejaVu_);
        }
    }

    // A 12 x 12 frame sprite: a 3-texel rim, darker outside, around a light centre.
    Ref<Sprite> FrameSprite() {
        std::vector<Color> texels;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Distance in texels to the nearest side: (1, 5) gives 1 and falls in the rim, (3,
                // 5) gives 3 and belongs to the 6 x 6 centre.
                const int edge = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
                texels.push_back(edge == 0
                                     ? Color{0.1f, 0.2f, 0.4f, 1}
                                     : (edge < 3 ? Color{0.3f, 0.5f, 0.9f, 1} : Color{0.85f, 0.9f, 1, 1}));
            }
        }
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 12, 12);
        texture->SetFilterMode(FilterMode::Point);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetPixels(texels);
        texture->Apply();
        // The border of 3 matches the rim, so slicing stretches the centre without pulling rim
        // colours into it.
        return engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, 12, 12}, glm::vec2(0.5f),
                                            100.0f, glm::vec4(3));
    }

    Text& Words(Transform& parent, glm::vec2 corner, glm::vec2 size, const char* words) {
        auto& text = Make<Text>("Words", parent, corner, size);
        text.SetText(words);
        text.SetColor(Color::White());
        return text;
    }

    // Declared before dejaVu_, so the font reference is released before the library its faces came
    // from.
    FontLibrary fonts_;
    Ref<Font> dejaVu_;
};

TEST_F(GoldenTest, ASmallPanelTree) {
    ASSERT_TRUE(dejaVu_) << "DejaVu Sans is needed (fonts-dejavu-core)";
    SetScreen(360, 300, 0);
    Canvas& canvas = MakeCanvas();
    Image& backdrop = Make<Image>("Backdrop", canvas.transform(), {0, 0}, {360, 300});
    backdrop.SetColor({0.12f, 0.12f, 0.16f, 1});

    // A sliced panel holding rich text.
    Image& card = Make<Image>("Card", backdrop.transform(), {10, 200}, {340, 90});
    card.SetSprite(FrameSprite());
    card.SetType(ImageType::Sliced);
    // The second line leaves its colour and bold tags open, so the picture covers tags without a
    // closing pair too.
    Text& rich = Words(card.transform(), {12, 10}, {316, 70},
                       "Ghost <color=#c02020>seen</color> <b>twice</b>\n"
                       "<color=#208020>near the <b>clock");
    rich.SetColor(Color::Black());
    rich.SetFontSize(22);

    // A plain image and a radial fill at a quarter.
    Image& square = Make<Image>("Square", backdrop.transform(), {10, 110}, {80, 80});
    square.SetColor({0.9f, 0.75f, 0.2f, 1});
    Image& dial = Make<Image>("Dial", backdrop.transform(), {100, 110}, {80, 80});
    dial.SetColor({0.95f, 0.45f, 0.1f, 1});
    dial.SetType(ImageType::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillAmount(0.25f);

    // One caption fitted to two boxes; the boxes are drawn faintly behind.
    const char* caption = "The EMF reader spiked twice by the stairs";
    Image& wide = Make<Image>("Wide box", backdrop.transform(), {10, 60}, {340, 40});
    wide.SetColor({1, 1, 1, 0.15f});
    Text& wideFit = Words(wide.transform(), {0, 0}, {340, 40}, caption);
    Image& tall = Make<Image>("Tall box", backdrop.transform(), {190, 110}, {160, 80});
    tall.SetColor({1, 1, 1, 0.15f});
    Text& tallFit = Words(tall.transform(), {0, 0}, {160, 80}, caption);
    // Both captions get the same range and alignment, which leaves the box as the one thing that
    // differs between them.
    for (Text* fit : {&wideFit, &tallFit}) {
        fit->SetResizeTextForBestFit(true);
        fit->SetResizeTextMinSize(6);
        fit->SetResizeTextMaxSize(40);
        fit->SetAlignment(TextAnchor::MiddleCenter);
    }
    Words(backdrop.transform(), {10, 10}, {340, 40}, "<b>Bold</b> and <color=#ffd040>gold</color>")
        .SetFontSize(20);

    Draw();
    ExpectMatchesGolden(screen(), "panel_tree.png");
    // The sizes themselves: as large as fits, and one more would not.
    for (Text* fit : {&wideFit, &tallFit}) {
        // The size is known once Draw() has laid the text out. The second check needs the box, not
        // the limit of 40, to have stopped the growth: a caption that still fitted at 41 would
        // fail it.
        const int size = fit->fontSizeUsed();
        TextSettings settings{dejaVu_.get(), 14, false, 1, TextAnchor::MiddleCenter, true, true};
        TextLayout probe;
        const glm::vec2 box = dynamic_cast<RectTransform&>(fit->transform()).rect().size();
        EXPECT_TRUE(probe.Fits(fit->styled(), settings, box, static_cast<float>(size)));
        EXPECT_FALSE(probe.Fits(fit->styled(), settings, box, static_cast<float>(size + 1)));
    }
    // The same words in a 340 x 40 and a 160 x 80 box must come out at different sizes, so each
    // text has been fitted to its own box.
    EXPECT_NE(wideFit.fontSizeUsed(), tallFit.fontSizeUsed());
}

}  // namespace
}  // namespace kiln::ui::testing
