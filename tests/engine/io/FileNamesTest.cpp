/*
 * Checks the rules for file names and the time stamps used in them. Single characters are tested
 * against the invalid set, whole names against IsValid, and stamps for their layout and sort
 * order.
 */
#include "engine/io/FileNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kiln {
namespace {

TEST(FileNames, InvalidCharactersAreNulControlsAndSlashes) {
    std::string_view invalid = FileNames::InvalidCharacters();
    // The 32 control characters from 0 to 31, plus the slash and backslash, make 34.
    ASSERT_EQ(invalid.size(), 34u);
    EXPECT_EQ(invalid.front(), '\0');
    // Running to 255 covers the bytes of UTF-8 letters, which are negative where char is signed.
    for (int c = 0; c < 256; ++c) {
        bool expected = c < 32 || c == '/' || c == '\\';
        EXPECT_EQ(FileNames::IsInvalidCharacter(static_cast<char>(c)), expected) << c;
        EXPECT_EQ(invalid.find(static_cast<char>(c)) != std::string_view::npos, expected) << c;
    }
}

TEST(FileNames, NamesAreCheckedWholly) {
    struct Case {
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
    // IsValid refuses these two as whole names; no character in them is invalid.
    EXPECT_FALSE(FileNames::ContainsInvalidCharacter(""));
    EXPECT_FALSE(FileNames::ContainsInvalidCharacter(".."));
}

TEST(FileNames, AStampSortsAsTheMomentsDo) {
    using namespace std::chrono;
    const auto at = [](sys_days day, seconds time) {
        return duration_cast<microseconds>((day + time).time_since_epoch());
    };
    // The 999999 microseconds are cut off, not rounded up, so the seconds stay 07.
    EXPECT_EQ(FileNames::Stamp(at(2026y / 3 / 4, 5h + 6min + 7s) + 999999us, 'T'), "20260304T050607");
    EXPECT_EQ(FileNames::Stamp(at(1999y / 12 / 31, 23h + 59min + 59s), '_'), "19991231_235959");
    // Padding makes "09" sort before "10"; a bare "9" would sort after it.
    EXPECT_LT(FileNames::Stamp(at(2026y / 1 / 9, 0s), '_'), FileNames::Stamp(at(2026y / 1 / 10, 0s), '_'));
}

}  // namespace
}  // namespace kiln
