/*
 * Checks how marked-up text becomes visible characters and their styles. RichText::Parse fills a
 * StyledText, in which a character holds its code point and an index into a table of styles; Read
 * flattens that into plain strings the tests can compare. Known tags vanish and change the style,
 * unknown ones stay as text, a tag cut off at the end is held back, and broken UTF-8 turns into
 * replacement characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace kiln::ui {
namespace {

// The visible characters, and for each its colour as "-" (the text's own) or the tag's hex, and "b" when
// bold.
struct Seen {
    std::string text;
    // Runs parallel to `text`: looks[i] describes text[i].
    std::vector<std::string> looks;
};

std::string Hex(Color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", UnitToByte(c.r), UnitToByte(c.g),
                  UnitToByte(c.b), UnitToByte(c.a));
    return buffer;
}

Seen Read(const std::string& source, bool rich = true) {
    StyledText styled;
    RichText::Parse(source, rich, styled);
    Seen seen;
    for (const StyledChar& c : styled.chars) {
        // Anything beyond ASCII becomes one '?', so the string keeps one byte per character and
        // stays in step with `looks`.
        seen.text += static_cast<char>(c.code < 128 ? c.code : '?');
        const TextStyle& style = styled.styles[c.style];
        seen.looks.push_back((style.colored ? Hex(style.color) : std::string("-")) + (style.bold ? "b" : ""));
    }
    return seen;
}

TEST(RichText, TagsSetTheColourAndWeightOfTheirRuns) {
    struct Case {
        const char* source;
        const char* text;
        std::vector<std::string> looks;
    };
    // Six hex digits mean an opaque colour, so ff0000 is seen as ff0000ff. Closing an inner colour
    // brings back the outer one, not the text's own, and a tag left open runs to the end.
    const Case cases[] = {
        {"plain", "plain", {"-", "-", "-", "-", "-"}},
        {"a<color=#ff0000>b</color>c", "abc", {"-", "ff0000ff", "-"}},
        {"<b>x</b>y", "xy", {"-b", "-"}},
        {"<color=#00ff00>open", "open", {"00ff00ff", "00ff00ff", "00ff00ff", "00ff00ff"}},
        {"<color=#ff0000>r<color=#0000ff>b</color>r</color>", "rbr", {"ff0000ff", "0000ffff", "ff0000ff"}},
        {"<color=#ff000080>h", "h", {"ff000080"}},
        {"<color=red>n</color>", "n", {"ff0000ff"}},
        {"<b><color=#800000>x</color></b>", "x", {"800000ffb"}},
        {"<b>unclosed", "unclosed", {"-b", "-b", "-b", "-b", "-b", "-b", "-b", "-b"}},
    };
    for (const Case& c : cases) {
        const Seen seen = Read(c.source);
        EXPECT_EQ(seen.text, c.text) << c.source;
        EXPECT_EQ(seen.looks, c.looks) << c.source;
    }
}

TEST(RichText, WhatIsNoTagWeKnowIsDrawnAsWritten) {
    const char* cases[] = {
        "<i>x</i>", "a</b>", "a</color>", "<color=#12>x", "<color=mauve>x", "1 < 2 > 0", "<<b>>", "a <b",
    };
    // In "<<b>>" the inner <b> is a real tag and vanishes, leaving "<>". In "a <b" the end could
    // still become a tag, so it is hidden.
    const char* expected[] = {
        "<i>x</i>", "a</b>", "a</color>", "<color=#12>x", "<color=mauve>x", "1 < 2 > 0", "<>", "a ",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Read(cases[i]).text, expected[i]) << cases[i];
    }
    EXPECT_EQ(Read("<b>x</b>", false).text, "<b>x</b>");
}

TEST(RichText, ATagCutOffWhileTypingIsNeverShown) {
    // Typed one character at a time: every prefix shows a prefix of the visible text, never a piece of a
    // tag, and what is inside the colour tag is red from its first character.
    const std::string caption = "ab<color=#ff0000>cd</color>e<b>f";
    const std::string visible = "abcdef";
    std::size_t shownBefore = 0;
    for (std::size_t n = 0; n <= caption.size(); ++n) {
        const Seen seen = Read(caption.substr(0, n));
        EXPECT_EQ(seen.text, visible.substr(0, seen.text.size())) << caption.substr(0, n);
        // Text once shown must not be taken back, which would happen if a half-typed tag were
        // drawn until it was complete.
        EXPECT_GE(seen.text.size(), shownBefore);
        shownBefore = seen.text.size();
        // Characters 2 and 3 are the "cd" inside the colour tag; the bound skips those not typed
        // yet.
        for (std::size_t i = 2; i < std::min<std::size_t>(seen.looks.size(), 4); ++i) {
            EXPECT_EQ(seen.looks[i], "ff0000ff") << caption.substr(0, n);
        }
    }
    EXPECT_EQ(Read("done <colo").text, "done ");
    EXPECT_EQ(Read("done <color=#ab").text, "done ");
    EXPECT_EQ(Read("done <color=re").text, "done ");
    EXPECT_EQ(Read("done </").text, "done ");
}

TEST(RichText, ColourValues) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#800000", c));
    EXPECT_EQ(Hex(c), "800000ff");
    EXPECT_TRUE(RichText::ParseColor("#0A0b0C40", c));
    // Digits of either case are accepted, and the seventh and eighth give the alpha.
    EXPECT_EQ(Hex(c), "0a0b0c40");
    EXPECT_FALSE(RichText::ParseColor("#80000", c));
    EXPECT_FALSE(RichText::ParseColor("#80000g", c));
    EXPECT_FALSE(RichText::ParseColor("", c));
}

TEST(RichText, BadUtf8ReadsAsReplacementCharacters) {
    StyledText styled;
    RichText::Parse("a\xff\xe2\x82", true, styled);
    // The letter and one replacement for each of the three bad bytes: a lone 0xff, then a
    // three-byte sequence that stops after two.
    ASSERT_EQ(styled.chars.size(), 4u);
    EXPECT_EQ(styled.chars[0].code, U'a');
    EXPECT_EQ(styled.chars[1].code, 0xFFFDu);
    // The same StyledText is used again; the size of 1 shows that Parse replaces what was there.
    // These three bytes are the euro sign, complete this time.
    RichText::Parse("\xe2\x82\xac", true, styled);
    ASSERT_EQ(styled.chars.size(), 1u);
    EXPECT_EQ(styled.chars[0].code, 0x20ACu);
}

}  // namespace
}  // namespace kiln::ui
