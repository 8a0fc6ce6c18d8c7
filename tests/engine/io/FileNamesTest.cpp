/*
 * Pins down which characters and names FileNames refuses, trying each of the 256 byte values and
 * then whole names. IsValid also refuses the empty name, "." and "..", although they hold no
 * invalid character.
 */
#include "engine/io/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

TEST(FileNames, InvalidCharactersAreNulControlsAndSlashes) {
    std::string_view invalid = FileNames::InvalidCharacters();
    // The 32 control characters from 0 to 31, plus the slash and the backslash.
    ASSERT_EQ(invalid.size(), 34u);
    EXPECT_EQ(invalid.front(), '\0');
    for (int c = 0; c < 256; ++c) {
        bool expected = c < 32 || c == '/' || c == '\\';
        EXPECT_EQ(FileNames::IsInvalidCharacter(static_cast<char>(c)), expected) << c;
        EXPECT_EQ(invalid.find(static_cast<char>(c)) != std::string_view::npos, expected) << c;
    }
}

TEST(FileNames, NamesAreCheckedWholly) {
    struct Case {
        // A std::string rather than a C string, so that "a\0b" keeps its length of 3 and the NUL
        // inside it is checked.
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"0b7e6a3c-1f2d-4c5b-9a8e-7d6c5b4a3f2e", true},
        {"save.json", true},
        {"Previous Saves", true},
        {"caf\xC3\xA9:*?<>|", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"line\n", false},
        {"\x1f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileNames::IsValid(c.name), c.valid);
    }
    EXPECT_FALSE(FileNames::ContainsInvalidCharacter(""));
    EXPECT_FALSE(FileNames::ContainsInvalidCharacter(".."));
}

}  // namespace
}  // namespace kiln
