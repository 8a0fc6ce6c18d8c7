/*
 * Draws images, raw images, masks and groups into a small screen and checks the result by counting
 * pixels of an exact colour and probing single ones. The fixture tests share a 200 x 200 screen
 * and one canvas, on which a canvas unit is a pixel, so expected counts are plain areas.
 * Coordinates run from the lower-left corner. The last three tests build their own engine instead,
 * because they are about when the UI and the renderer are installed and removed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

// The colour of a screen pixel nothing has drawn on. White drawing can't be told from it, so the
// tests look for other colours.
constexpr std::uint32_t kPaper = 0xFFFFFFFFu;

class ImagePaintTest : public UiTest {
protected:
    ImagePaintTest() {
        SetScreen(200, 200);
        canvas_ = &MakeCanvas();
    }

    // Matches all four channels exactly over the whole screen, so a blended edge pixel is not
    // counted, and leftovers of an earlier draw are.
    int Count(std::uint32_t value) const {
        int count = 0;
        for (int y = 0; y < screen().height(); ++y) {
            for (int x = 0; x < screen().width(); ++x) {
                count += Pixel(x, y) == value ? 1 : 0;
            }
        }
        return count;
    }

    // Without a parent the panel goes straight onto the shared canvas.
    Image& Panel(glm::vec2 corner, glm::vec2 size, Color color, Transform* parent = nullptr) {
        auto& image = Make<Image>("Panel", parent != nullptr ? *parent : canvas_->transform(), corner, size);
        image.SetColor(color);
        return image;
    }

    // Colours run row by row from the bottom left, width times height of them. Point filtering
    // keeps texel edges hard, which the exact counts depend on.
    Ref<Texture2D> MakeTexture(int width, int height, const std::vector<Color>& colors) {
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), width, height);
        texture->SetFilterMode(FilterMode::Point);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetPixels(colors);
        texture->Apply();
        return texture;
    }

    Canvas* canvas_;
};

TEST_F(ImagePaintTest, AnImageWithoutASpriteIsItsRectangleInItsColour) {
    Panel({10, 20}, {50, 30}, Color::Red());
    Draw();
    EXPECT_EQ(Count(Rgba(255, 0, 0)), 50 * 30);
    // The rectangle covers 10 to 59 across and 20 to 49 up: its first and last pixels are red, and
    // the one at 10 + 50 is already outside.
    EXPECT_EQ(Pixel(10, 20), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(59, 49), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(60, 49), kPaper);
}

TEST_F(ImagePaintTest, LaterSiblingsDrawOverEarlierOnesAndHigherCanvasesOverLowerOnes) {
    // The front canvas is made first and its panel is added before the red one, so blue at (5, 5)
    // can only come from the higher canvas order, not from the order of creation.
    Canvas& front = MakeCanvas("Front", 1);
    Panel({0, 0}, {20, 20}, Color::Blue(), &front.transform());
    Panel({0, 0}, {20, 20}, Color::Red());
    Panel({10, 10}, {20, 20}, Color::Green());
    Draw();
    EXPECT_EQ(Pixel(5, 5), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(25, 25), Rgba(0, 255, 0));
    EXPECT_EQ(Pixel(15, 25), Rgba(0, 255, 0));
}

TEST_F(ImagePaintTest, FillAmountShowsItsShareFromTheOrigin) {
    // `pixels` is the exact count of red pixels in a 100 x 100 panel. An `inside` with a negative
    // x means that no pixel is expected to be filled.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        int pixels;
        glm::ivec2 inside;
        glm::ivec2 outside;
    };
    // Horizontal fills start at the left for origin 0 and at the right for 1; the vertical one
    // with origin 1 starts at the top. Radial360 starts at the bottom for origin 0, so a clockwise
    // quarter is the lower-left 50 x 50 = 2500 pixels and an anticlockwise one the lower right.
    // Origin 2 starts at the top, and half a turn clockwise covers the right half. For Radial90
    // the count is (10000 - 100) / 2 = 4950.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, true, 30 * 100, {5, 50}, {35, 50}},
        {FillMethod::Horizontal, 1, 0.3f, true, 30 * 100, {95, 50}, {65, 50}},
        {FillMethod::Vertical, 1, 0.25f, true, 25 * 100, {50, 95}, {50, 70}},
        {FillMethod::Radial360, 0, 0.25f, true, 2500, {20, 20}, {80, 20}},
        {FillMethod::Radial360, 0, 0.25f, false, 2500, {80, 20}, {20, 20}},
        {FillMethod::Radial360, 2, 0.5f, true, 5000, {80, 50}, {20, 50}},
        {FillMethod::Radial180, 0, 0.5f, true, 5000, {20, 50}, {80, 50}},
        // Half a corner fill ends on the diagonal, whose 100 pixels stay out.
        {FillMethod::Radial90, 0, 0.5f, true, 4950, {10, 80}, {80, 10}},
        {FillMethod::Radial360, 0, 0, true, 0, {-1, -1}, {50, 50}},
    };
    for (const Case& c : cases) {
        Image& image = Panel({0, 0}, {100, 100}, Color::Red());
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        image.SetFillClockwise(c.clockwise);
        // Count() looks at the whole screen, so red from the case before must be wiped first.
        ClearScreen();
        Draw();
        const std::string what =
            std::to_string(static_cast<int>(c.method)) + " from " + std::to_string(c.origin);
        EXPECT_EQ(Count(Rgba(255, 0, 0)), c.pixels) << what;
        if (c.inside.x >= 0) {
            EXPECT_EQ(Pixel(c.inside.x, c.inside.y), Rgba(255, 0, 0)) << what;
        }
        EXPECT_EQ(Pixel(c.outside.x, c.outside.y), kPaper) << what;
        // The panel has to be gone before the next case, or its red would add to that count.
        engine().Destroy(image.gameObject());
        Frame();
    }
}

TEST_F(ImagePaintTest, SlicedBordersScaleWithTheSpritesPixelsPerUnit) {
    // 4 x 4 texels: a 1-texel red frame around blue.
    const Color r = Color::Red();
    const Color b = Color::Blue();
    Ref<Texture2D> texture = MakeTexture(4, 4, {r, r, r, r, r, b, b, r, r, b, b, r, r, r, r, r});
    Ref<Sprite> sprite = engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, 4, 4},
                                                      glm::vec2(0.5f), 50.0f, glm::vec4(1));
    // The 2-unit borders leave 20 - 4 by 10 - 4 units of blue, the 16 x 6 counted below. Pixel (1,
    // 1) is the last of the corner and (2, 2) the first of the centre.
    Image& image = Panel({0, 0}, {20, 10}, Color::White());
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    Draw();
    // 50 pixels per unit on a 100-unit canvas reference: each border texel covers 2 units.
    EXPECT_EQ(Count(Rgba(0, 0, 255)), 16 * 6);
    EXPECT_EQ(Pixel(1, 1), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(2, 2), Rgba(0, 0, 255));

    // Unsliced, the whole sprite stretches evenly: the blue middle is 2 of 4 texels each way, so
    // half of 20 by half of 10.
    image.SetType(ImageType::Simple);
    ClearScreen();
    Draw();
    EXPECT_EQ(Count(Rgba(0, 0, 255)), 10 * 5);
}

// Sliced and stretched sprites are kept from frame to frame; what changes shows in the next frame.
TEST_F(ImagePaintTest, KeptSpritesFollowTheirSpriteTextureAndColour) {
    const Color r = Color::Red();
    const Color b = Color::Blue();
    const Color g = Color::Green();
    // Left half a red frame around blue, right half all green.
    Ref<Texture2D> texture = MakeTexture(8, 4, {r, r, r, r, g, g, g, g, r, b, b, r, g, g, g, g,
                                                r, b, b, r, g, g, g, g, r, r, r, r, g, g, g, g});
    // Cuts a 4 x 4 sprite out of the shared texture: x = 0 takes the framed half, x = 4 the green
    // one. Each call makes a new sprite asset over the same texture.
    auto sprite = [&](float x) {
        return engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{x, 0, 4, 4}, glm::vec2(0.5f), 100.0f,
                                            glm::vec4(1));
    };
    Image& sliced = Panel({0, 0}, {40, 30}, Color::White());
    sliced.SetSprite(sprite(0));
    sliced.SetType(ImageType::Sliced);
    Image& stretched = Panel({100, 100}, {50, 50}, Color::White());
    stretched.SetSprite(sprite(0));
    // Several frames in a row give the paint cache the chance to record a picture and then draw
    // from it. A single frame after a change could miss a stale picture that comes back later.
    auto frames = [&] {
        for (int i = 0; i < 3; ++i) {
            ClearScreen();
            Draw();
        }
    };
    frames();
    // At least one recording for each of the two panels; without it the checks below would not
    // exercise kept pictures at all.
    EXPECT_GE(ui().paintCache().recordedCount(), 2u);
    EXPECT_EQ(Pixel(0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(20, 15), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(125, 125), Rgba(0, 0, 255));

    // The texture stays the same and only the sprite differs, so a kept picture has to be tied to
    // its sprite as well.
    sliced.SetSprite(sprite(4));
    stretched.SetSprite(sprite(4));
    frames();
    EXPECT_EQ(Pixel(0, 0), Rgba(0, 255, 0));
    EXPECT_EQ(Pixel(125, 125), Rgba(0, 255, 0));

    // Now the sprites stay and the texture's content changes under them; 32 is its 8 x 4 texels.
    // The green seen before must not survive.
    texture->SetPixels(std::vector<Color>(32, Color::Black()));
    texture->Apply();
    frames();
    EXPECT_EQ(Pixel(20, 15), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(125, 125), Rgba(0, 0, 0));

    // The texture shrinks to 2 x 2, so the old 4 x 4 sprite rectangles no longer lie within it and
    // the stretched panel gets a new sprite. White texels tinted red give red, while the old black
    // ones would stay black under any tint, so this one pixel proves both the new texels and the
    // new colour.
    texture->Reinitialize(2, 2);
    texture->SetPixels(std::vector<Color>(4, Color::White()));
    texture->Apply();
    stretched.SetSprite(engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, 2, 2}));
    stretched.SetColor(Color{1, 0, 0, 1});
    frames();
    EXPECT_EQ(Pixel(125, 125), Rgba(255, 0, 0));
}

// The 2 x 1 sprite grows by the smaller of 100 / 2 and 100 / 1, so it becomes 100 x 50 and row 49
// is its last.
TEST_F(ImagePaintTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    Ref<Texture2D> texture = MakeTexture(2, 1, {Color::Red(), Color::Red()});
    Ref<Sprite> sprite = engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, 2, 1});
    Image& image = Panel({0, 0}, {100, 100}, Color::White());
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    Draw();
    // The fitted picture keeps to the pivot's side: the bottom, here.
    EXPECT_EQ(Count(Rgba(255, 0, 0)), 100 * 50);
    EXPECT_EQ(Pixel(50, 49), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(50, 50), kPaper);
}

TEST_F(ImagePaintTest, RawImageShowsThePartOfItsTexturePicked) {
    Ref<Texture2D> texture = MakeTexture(2, 2, {Color::Red(), Color::Blue(), Color::Green(), Color::Black()});
    auto& raw = Make<RawImage>("Picture", canvas_->transform(), {0, 0}, {40, 40});
    raw.SetTexture(Ref<Texture>(texture));
    // The rectangle is x, y, width and height as shares of the texture: the right half at full
    // height. That picks blue below and black above, and leaves the red and green column out.
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    Draw();
    EXPECT_EQ(Pixel(5, 5), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(35, 35), Rgba(0, 0, 0));
    EXPECT_EQ(Count(Rgba(255, 0, 0)), 0);
}

TEST_F(ImagePaintTest, MasksAndGroupsShapeWhatTheirChildrenDraw) {
    // The mask takes its shape from the window's image while the image itself stays hidden, hence
    // paper at (0, 0). The child starts at (25, 25) and is cut off at 50, which leaves 25 x 25 red
    // pixels.
    GameObject& window = Make<Image>("Window", canvas_->transform(), {0, 0}, {50, 50}).gameObject();
    window.AddComponent<Mask>().SetShowMaskGraphic(false);
    Panel({25, 25}, {100, 100}, Color::Red(), &window.transform());
    GameObject& faded = MakeRect("Faded", canvas_->transform(), {100, 100}, {10, 10});
    // Black at half alpha over white gives 127.5 per channel, stored as 127. The alpha sits on the
    // group's object, and the panel below it inherits it.
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Panel({0, 0}, {10, 10}, Color::Black(), &faded.transform());
    Draw();
    EXPECT_EQ(Count(Rgba(255, 0, 0)), 25 * 25);
    EXPECT_EQ(Pixel(0, 0), kPaper);
    EXPECT_EQ(Count(Rgba(127, 127, 127)), 100);
}

TEST(UiWithRenderer, TheInterfaceDrawsOverTheCamerasOnTheScreenImage) {
    // The UI is installed before the renderer here; it still draws after the cameras.
    kiln::Engine engine;
    engine.log().SetConsole(false);
    engine.screen().SetSize(100, 200);
    auto& ui = engine.Install(std::make_unique<UiSystem>(engine));
    auto& renderer = engine.Install(std::make_unique<Renderer>(engine));
    GameObject& root = engine.CreateUiObject("Canvas");
    root.AddComponent<Canvas>().SetReferenceResolution({100, 200});
    GameObject& panel = engine.CreateUiObject("Panel");
    panel.transform().SetParent(&root.transform(), false);
    auto& rect = dynamic_cast<RectTransform&>(panel.transform());
    // The panel sits in the middle of the canvas and covers 40 to 60 by 90 to 110, so (50, 100) is
    // inside it and (5, 5) shows what the renderer left there.
    rect.SetSizeDelta({20, 20});
    panel.AddComponent<Image>().SetColor(Color::Red());
    engine.Frame(1.0f / 60);
    const kiln::PixelBuffer& screen = renderer.screenImage();
    ASSERT_EQ(screen.width(), 100);
    EXPECT_EQ(screen.at(50, 100), Rgba(255, 0, 0));
    EXPECT_EQ(screen.at(5, 5), Rgba(0, 0, 0));
    // No target was set, so the UI reached the screen through the renderer's image.
    EXPECT_EQ(ui.screenTarget(), nullptr);
}

TEST(UiWithRenderer, AnInterfaceThatGoesTakesItsOverlayAndCameraHookWithIt) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    engine.screen().SetSize(100, 200);
    auto& renderer = engine.Install(std::make_unique<Renderer>(engine));
    GameObject& root = engine.CreateUiObject("Canvas");
    root.AddComponent<Canvas>().SetReferenceResolution({100, 200});
    root.AddComponent<Image>().SetColor(Color::Red());
    // Held here rather than installed in the engine, so the test can destroy it while the engine
    // and renderer go on. The constructor alone registers the overlay and the hook: both counts
    // are 1 before a frame has run.
    auto ui = std::make_unique<UiSystem>(engine);
    EXPECT_EQ(renderer.overlayCount(), 1u);
    EXPECT_EQ(renderer.cameraHookCount(), 1u);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(renderer.screenImage().at(50, 100), Rgba(255, 0, 0));

    // The canvas and its red image still exist after this, so a black screen in the next frame
    // means that nothing draws them any more.
    ui.reset();
    EXPECT_EQ(renderer.overlayCount(), 0u);
    EXPECT_EQ(renderer.cameraHookCount(), 0u);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(renderer.screenImage().at(50, 100), Rgba(0, 0, 0))
        << "nothing draws for an interface that went";
}

TEST(UiLateInstall, CanvasesMadeBeforeTheInterfaceIsInstalledAreDrawn) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    engine.screen().SetSize(100, 200);
    GameObject& root = engine.CreateUiObject("Canvas");
    root.AddComponent<Canvas>().SetReferenceResolution({100, 200});
    root.AddComponent<Image>().SetColor(Color::Blue());
    // The canvas and image are already there when the UI arrives, so it has to find existing ones
    // and not just hear of new ones. There is no renderer in this engine, so the UI draws into the
    // buffer set as its target.
    auto& ui = engine.Install(std::make_unique<UiSystem>(engine));
    kiln::PixelBuffer screen(100, 200, 0);
    ui.SetScreenTarget(&screen);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(screen.at(50, 100), Rgba(0, 0, 255));
}

}  // namespace
}  // namespace kiln::ui::testing
