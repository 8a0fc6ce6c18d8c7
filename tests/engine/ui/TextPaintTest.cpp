/*
 * Draws text into an image and checks the pixels, covering run colours, unfinished tags, bold,
 * underline, best fit, canvas scale, group alpha and reuse of the glyph atlas. The fixture puts
 * one black caption over the whole screen, so the place of a character follows from its index. A
 * test sets the text, calls Draw and then samples single pixels or counts the inked ones. Tests
 * that compare several drawings clear the image in between, so that old ink is not counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

constexpr std::uint32_t kPaper = 0xFFFFFFFFu;

// Box glyphs at size 20 on a 200 x 100 screen whose canvas units are pixels: character i's box covers
// x from 10i to 10i + 8 (bold: to 10i + 10) and y from 84 (the first baseline) to 98.
class TextPaintTest : public UiTest {
protected:
    TextPaintTest() {
        // The screen size has to be set before the canvas is made, because MakeCanvas copies it
        // into the reference resolution. In the other order a canvas unit would not be one pixel.
        SetScreen(200, 100);
        canvas_ = &MakeCanvas();
        text_ = &Make<Text>("Caption", canvas_->transform(), {0, 0}, {200, 100});
        text_->SetFontSize(20);
        text_->SetColor(Color::Black());
    }

    // Samples inside the box of character i, clear of its edges: x 4 of 8, and y 90 between 84 and
    // 98.
    std::uint32_t Box(int i, int y = 90) const { return Pixel(10 * i + 4, y); }
    // Counting over the whole image also catches ink in places no test samples.
    int Inked() const {
        int count = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                count += Pixel(x, y) != kPaper ? 1 : 0;
            }
        }
        return count;
    }

    Canvas* canvas_;
    Text* text_;
};

TEST_F(TextPaintTest, EachRunIsDrawnInItsTagsColour) {
    text_->SetText("<color=#ff0000>ab</color>cd<color=#0000ff>ef</color>");
    Draw();
    const std::uint32_t expected[] = {Rgba(255, 0, 0), Rgba(255, 0, 0), Rgba(0, 0, 0),
                                      Rgba(0, 0, 0),   Rgba(0, 0, 255), Rgba(0, 0, 255)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Box(i), expected[i]) << "character " << i;
    }
    EXPECT_EQ(Box(6), kPaper);
    // Six boxes of 8 x 14 and nothing else, so the tags themselves leave no ink.
    EXPECT_EQ(Inked(), 6 * 8 * 14);
}

TEST_F(TextPaintTest, AnUnclosedTagColoursToTheEnd) {
    text_->SetText("x<color=#00ff00>yz");
    Draw();
    EXPECT_EQ(Box(0), Rgba(0, 0, 0));
    EXPECT_EQ(Box(1), Rgba(0, 255, 0));
    EXPECT_EQ(Box(2), Rgba(0, 255, 0));
}

TEST_F(TextPaintTest, ATagCutOffAtTheEndDrawsNothing) {
    // These are the states a tagged string passes through while it is revealed letter by letter.
    // In each of them only "ab" may show, still in black.
    for (const char* typed : {"ab<", "ab<co", "ab<color=#ff00", "ab<color=#ff0000>", "ab</col"}) {
        text_->SetText(typed);
        ClearScreen();
        Draw();
        EXPECT_EQ(Inked(), 2 * 8 * 14) << typed;
        EXPECT_EQ(Box(1), Rgba(0, 0, 0)) << typed;
    }
    text_->SetText("ab<color=#ff0000>c");
    ClearScreen();
    Draw();
    EXPECT_EQ(Box(2), Rgba(255, 0, 0));
}

TEST_F(TextPaintTest, BoldRunsUseTheBoldFace) {
    text_->SetText("a<b>b</b>c");
    Draw();
    // Column 9 is the gap after a regular box, which ends at 8. Column 19 is inked only because
    // the bold box of character 1 runs from 10 to 20.
    EXPECT_EQ(Pixel(9, 90), kPaper);
    EXPECT_EQ(Pixel(19, 90), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(29, 90), kPaper);
    text_->SetText("ac");
    text_->SetBold(true);
    ClearScreen();
    Draw();
    EXPECT_EQ(Pixel(9, 90), Rgba(0, 0, 0));
}

TEST_F(TextPaintTest, AnUnderlineFollowsTheRunColours) {
    text_->SetText("ab<color=#ff0000>cd");
    text_->SetUnderline(true);
    Draw();
    // The bar sits one row below the baseline's gap: y 81, continuous under the spaces between boxes.
    EXPECT_EQ(Pixel(4, 81), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(9, 81), Rgba(0, 0, 0));
    // The tag is never closed, so the red part of the bar runs from x 20 to the end of the fourth
    // character. Column 39 is its last and 40 is paper.
    EXPECT_EQ(Pixel(24, 81), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(39, 81), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(40, 81), kPaper);
    EXPECT_EQ(Pixel(4, 83), kPaper);
}

TEST_F(TextPaintTest, BestFitPicksTheSizeForTheRectangleEveryFrame) {
    auto& rect = dynamic_cast<RectTransform&>(text_->transform());
    // Both anchors sit on the same corner, so the size delta is the rectangle's size itself.
    rect.SetSizeDelta({100, 60});
    text_->SetText("aaaa bbbb cccc dddd");
    text_->SetResizeTextForBestFit(true);
    text_->SetResizeTextMinSize(1);
    text_->SetResizeTextMaxSize(40);
    EXPECT_EQ(text_->fontSizeUsed(), 22);
    rect.SetSizeDelta({100, 100});
    Frame();
    EXPECT_EQ(text_->fontSizeUsed(), 25);
    EXPECT_EQ(text_->layout().lines().size(), 4u);
    // With best fit off, the size set in the fixture applies again.
    text_->SetResizeTextForBestFit(false);
    EXPECT_EQ(text_->fontSizeUsed(), 20);
}

TEST_F(TextPaintTest, TextIsRasterisedAtTheSizeItCoversOnTheScreen) {
    canvas_->SetReferenceResolution({400, 200});  // half scale
    text_->SetText("ab");
    Draw();
    // Boxes 4 wide and 7 tall, one every 5 pixels.
    EXPECT_EQ(Inked(), 2 * 4 * 7);
    EXPECT_EQ(Pixel(1, 45), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(6, 45), Rgba(0, 0, 0));
}

TEST_F(TextPaintTest, CanvasGroupAlphaFadesTheText) {
    text_->SetText("<color=#ff0000>a</color>b");
    text_->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Draw();
    // Half red over white paper keeps red at 255, while green and blue come to 127.5, stored as
    // 127. Black gives 127 in all three.
    EXPECT_EQ(Box(0), Rgba(255, 127, 127));
    EXPECT_EQ(Box(1), Rgba(127, 127, 127));
}

TEST_F(TextPaintTest, AWarmAtlasRasterisesNothing) {
    text_->SetText("the same words again");
    Draw();
    // The first Draw has put the needed glyphs in the atlas, so the count is taken after it and
    // must stay put while the text does not change.
    const auto before = ui().glyphAtlas().rasterised();
    Draw();
    Draw();
    EXPECT_EQ(ui().glyphAtlas().rasterised(), before);
}

}  // namespace
}  // namespace kiln::ui::testing
