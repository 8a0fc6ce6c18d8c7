/*
 * Checks that generated GUIDs are well-formed, lower-case and distinct, and that the text check
 * accepts only the 8-4-4-4-12 layout of hex digits and hyphens. The generator's output is also
 * passed through the text check, so the two must agree.
 */
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kiln {
namespace {

TEST(NewGuid, IsLowerCaseVersionFourText) {
    const std::string guid = NewGuid();
    ASSERT_EQ(guid.size(), 36u);
    EXPECT_TRUE(IsGuidText(guid)) << guid;
    // With hyphens at 8, 13, 18 and 23, index 14 opens the third group and holds the version, and
    // index 19 opens the fourth, where the variant bits 10xx leave only 8, 9, a or b.
    EXPECT_EQ(guid[14], '4') << guid;
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
    // Checked apart, because IsGuidText accepts upper case as well.
    for (char c : guid) {
        EXPECT_FALSE(c >= 'A' && c <= 'F') << guid;
    }
}

TEST(NewGuid, NeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(seen.insert(NewGuid()).second);
    }
}

struct GuidTextCase {
    const char* text;
    bool valid;
};

class IsGuidTextTest : public testing::TestWithParam<GuidTextCase> {};

TEST_P(IsGuidTextTest, ChecksLengthHyphensAndDigits) {
    EXPECT_EQ(IsGuidText(GetParam().text), GetParam().valid);
}

// The bad texts after the two of wrong length are all 36 characters long, so only the hyphen or
// digit checks can turn them down.
INSTANTIATE_TEST_SUITE_P(Cases, IsGuidTextTest,
                         testing::Values(GuidTextCase{"0f8fad5b-d9cb-469f-a165-70867728950e", true},
                                         GuidTextCase{"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
                                         GuidTextCase{"00000000-0000-0000-0000-000000000000", true},
                                         GuidTextCase{"", false},
                                         GuidTextCase{"0f8fad5b-d9cb-469f-a165-70867728950", false},
                                         GuidTextCase{"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
                                         GuidTextCase{"0f8fad5bd-9cb-469f-a165-70867728950e", false},
                                         GuidTextCase{"0f8fad5b-d9cb-469f-a165+70867728950e", false},
                                         GuidTextCase{"0f8fad5g-d9cb-469f-a165-70867728950e", false},
                                         GuidTextCase{"{f8fad5b-d9cb-469f-a165-70867728950}", false},
                                         GuidTextCase{"0f8fad5b-d9cb-469f-a165-7086772895 e", false}));

}  // namespace
}  // namespace kiln
