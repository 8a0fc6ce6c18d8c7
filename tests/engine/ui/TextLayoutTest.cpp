/*
 * Checks where text layout breaks lines, how wide it measures them, where it anchors them in a box
 * and which size its best-fit search picks. The tests parse a string into styled characters, then
 * either build the fixture's layout and read its lines back as strings, or ask it whether and at
 * what size the text fits. The layout outlives the helper call, so a test can go on to inspect the
 * lines of the latest build. The expected numbers follow by hand from the box faces' fixed
 * proportions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/BoxFace.h"

namespace kiln::ui::testing {
namespace {

// Box faces: every character advances half the font size and a line is the font size tall.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : font_(std::make_shared<BoxFace>(), std::make_shared<BoxFace>(0.5f)) {}

    TextSettings Settings(float size, bool wrap = true) {
        TextSettings settings;
        settings.font = &font_;
        settings.fontSize = size;
        settings.wrap = wrap;
        return settings;
    }

    std::vector<std::string> Lines(const std::string& source, const TextSettings& settings, glm::vec2 box) {
        StyledText text;
        RichText::Parse(source, true, text);
        layout_.Build(text, settings, box);
        std::vector<std::string> lines;
        for (const TextLine& line : layout_.lines()) {
            std::string s;
            for (std::uint32_t i = 0; i < line.charCount; ++i) {
                // A line holds a range of laid-out characters, and each of those points back into
                // the parsed text by index, so the code is reached in two steps. The cast to char
                // is enough only for the plain ASCII these tests use.
                s += static_cast<char>(text.chars[layout_.chars()[line.firstChar + i].index].code);
            }
            lines.push_back(s);
        }
        return lines;
    }

    int BestFit(const std::string& source, glm::vec2 box, int min, int max) {
        StyledText text;
        RichText::Parse(source, true, text);
        // The 14 is only a filler: the size tried comes from the min to max range here, and from
        // the size argument in Fits.
        return layout_.BestFit(text, Settings(14), box, min, max);
    }

    bool Fits(const std::string& source, glm::vec2 box, int size) {
        StyledText text;
        RichText::Parse(source, true, text);
        return layout_.Fits(text, Settings(14), box, static_cast<float>(size));
    }

    Font font_;
    TextLayout layout_;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At size 10 every character is 5 wide.
    const Case cases[] = {
        {"aaaa bbbb cccc", 50, true, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 44, true, {"aaaa", "bbbb", "cccc"}},
        {"aaaa bbbb cccc", 45, true, {"aaaa bbbb", "cccc"}},
        {"abcdefghij", 22, true, {"abcd", "efgh", "ij"}},
        {"ab\ncd\n\nef", 100, true, {"ab", "cd", "", "ef"}},
        {"aaaa bbbb", 10, false, {"aaaa bbbb"}},
        {"a  b", 7, true, {"a ", "b"}},
        {"", 100, true, {""}},
    };
    // The height of 1000 keeps truncation out of these cases. "aaaa bbbb" is 9 x 5 = 45 wide, so
    // it stays whole at width 45 and splits at 44: an exact fit counts as fitting. At width 22
    // four letters take 20 and a fifth would need 25, so a long word is cut every four. In "a  b"
    // the first space stays on its line though it passes width 7, and the second is used up by the
    // break. Empty text still gives one empty line.
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, Settings(10, c.wrap), {c.width, 1000}), c.lines)
            << c.text << " in " << c.width;
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotWidenALine) {
    Lines("ab   ", Settings(10), {100, 100});
    ASSERT_EQ(layout_.lines().size(), 1u);
    // Five characters advance 25 in all, but only the two letters count towards the width.
    EXPECT_FLOAT_EQ(layout_.lines()[0].width, 10);
}

TEST_F(TextLayoutTest, LinesAlignInTheBox) {
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    // "ab" at size 10 is 10 wide and one 10-high line with its baseline 8 below the line's top.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 42},  {TextAnchor::UpperCenter, 45, 42},  {TextAnchor::UpperRight, 90, 42},
        {TextAnchor::MiddleLeft, 0, 22}, {TextAnchor::MiddleCenter, 45, 22}, {TextAnchor::LowerRight, 90, 2},
    };
    for (const Case& c : cases) {
        TextSettings settings = Settings(10);
        settings.alignment = c.anchor;
        Lines("ab", settings, {100, 50});
        // The box is 100 x 50 with y going up. Horizontally the 90 left over beside the text is
        // split as 0, 45 or 90. Vertically the line's top is at 50, 30 or 10 for upper, middle and
        // lower, and the baseline is 8 below it: 42, 22 or 2.
        ASSERT_EQ(layout_.lines().size(), 1u);
        EXPECT_FLOAT_EQ(layout_.lines()[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout_.lines()[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, TruncateShowsOnlyTheLinesThatFit) {
    TextSettings settings = Settings(10);
    // Two lines take 20 of the 25 and a third would need 30. The total still counts the lines that
    // were dropped.
    EXPECT_EQ(Lines("a\nb\nc\nd", settings, {100, 25}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(layout_.totalLines(), 4);
    settings.truncate = false;
    EXPECT_EQ(Lines("a\nb\nc\nd", settings, {100, 25}).size(), 4u);
}

TEST_F(TextLayoutTest, BestFitIsTheLargestSizeThatFitsWhileOneLargerDoesNot) {
    // 19 characters. In 100 x 60: two lines of nine ("aaaa bbbb") fit up to size 22 (99 wide, 44 high);
    // at 23 it takes four lines, 92 high.
    const std::string text = "aaaa bbbb cccc dddd";
    EXPECT_EQ(BestFit(text, {100, 60}, 1, 40), 22);
    EXPECT_TRUE(Fits(text, {100, 60}, 22));
    EXPECT_FALSE(Fits(text, {100, 60}, 23));
    // In 100 x 100 four lines of four fit up to 25 (exactly 100 high).
    EXPECT_EQ(BestFit(text, {100, 100}, 1, 40), 25);
    EXPECT_FALSE(Fits(text, {100, 100}, 26));
    // Bounded by the range on both sides.
    EXPECT_EQ(BestFit(text, {100, 100}, 1, 12), 12);
    // No size from 5 up fits here: at 5 the text needs four lines, 20 high in a box of 10. The
    // minimum is returned anyway, so a result equal to the minimum does not prove a fit.
    EXPECT_EQ(BestFit(text, {10, 10}, 5, 40), 5);
    // Empty text puts no limit on the size, so the maximum comes back even though it is taller
    // than the box.
    EXPECT_EQ(BestFit("", {10, 10}, 5, 40), 40);
}

TEST_F(TextLayoutTest, BestFitHoldsItsRuleAcrossManyBoxes) {
    const std::string text = "The ghost was seen <b>twice</b> in the hallway near the old clock";
    for (int w = 40; w <= 400; w += 37) {
        for (int h = 10; h <= 200; h += 23) {
            const glm::vec2 box{static_cast<float>(w), static_cast<float>(h)};
            const int size = BestFit(text, box, 2, 60);
            ASSERT_GE(size, 2);
            ASSERT_LE(size, 60);
            // At the minimum the result may be a fallback that does not fit, so only larger
            // results are checked for fitting.
            if (size > 2) {
                EXPECT_TRUE(Fits(text, box, size)) << w << " x " << h;
            }
            // Each larger size is tried, not just the next one, so a search that gives up at one
            // failing size while a bigger one fits would be caught.
            for (int larger = size + 1; larger <= 60; ++larger) {
                EXPECT_FALSE(Fits(text, box, larger)) << w << " x " << h << " at " << larger;
            }
        }
    }
}

}  // namespace
}  // namespace kiln::ui::testing
