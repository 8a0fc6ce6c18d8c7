/*
 * Checks how a JSON text is laid over PlatformSettings: ReadPlatformSettings changes the fields
 * the text names and leaves the others at the values they had. It returns false both for a broken
 * text, which changes nothing, and for a wrong value, where the remaining keys still apply. The
 * error text tells the caller what was refused.
 */
#include "engine/io/PlatformSettingsJson.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The record lists the fields by hand; a field added to the struct but not to the record would be
// ignored in every --config file without a word.
TEST(PlatformSettingsJson, RecordListsEveryField) {
    PlatformSettings settings;
    auto document = ToJson(settings);
    // The two numbers work as a pair. The key count follows the record and the size follows the
    // struct, so a field added to the struct alone moves only the size. The size also depends on
    // how the standard library lays out strings and maps, so another platform can give a different
    // number.
    EXPECT_EQ(document.size(), 29u);
    EXPECT_EQ(sizeof(PlatformSettings), 624u)
        << "PlatformSettings changed: add its new fields to KILN_RECORD in engine/io/PlatformSettingsJson.h, "
           "then update these numbers";
}

// futureSetting is unknown and must not make the read fail, so a config file may hold keys this
// build doesn't know.
TEST(PlatformSettingsJson, ConfigOverridesOnlyTheKeysItHolds) {
    PlatformSettings settings;
    std::string error;
    ASSERT_TRUE(
        ReadPlatformSettings(R"({"ntpHost":"127.0.0.1","ntpPort":12300,"webHosts":{"moon":"localhost:8443"},)"
                             R"("permissions":{"camera":false},"latitude":-33.5,"compassSupported":false,)"
                             R"("galleryPermission":"should-ask","futureSetting":1})",
                             settings, &error))
        << error;
    EXPECT_EQ(settings.ntpHost, "127.0.0.1");
    EXPECT_EQ(settings.ntpPort, 12300);
    EXPECT_EQ(settings.webHosts, (std::map<std::string, std::string>{{"moon", "localhost:8443"}}));
    EXPECT_EQ(settings.permissions, (std::map<std::string, bool>{{"camera", false}}));
    EXPECT_EQ(settings.latitude, -33.5);
    EXPECT_FALSE(settings.compassSupported);
    EXPECT_EQ(settings.galleryPermission, "should-ask");
    // Untouched fields are compared with a fresh object and not with literals, so changing a
    // default doesn't break this test.
    PlatformSettings defaults;
    EXPECT_EQ(settings.longitude, defaults.longitude);
    EXPECT_EQ(settings.windowWidth, defaults.windowWidth);
    EXPECT_EQ(settings.internetReachable, defaults.internetReachable);
}

// A false result doesn't mean that nothing changed: the width is refused, yet the height of 800
// has been stored.
TEST(PlatformSettingsJson, WrongValueIsNamedAndTheRestStillApplies) {
    PlatformSettings settings;
    std::string error;
    EXPECT_FALSE(ReadPlatformSettings(R"({"windowWidth":"wide","windowHeight":800})", settings, &error));
    EXPECT_NE(error.find("windowWidth"), std::string::npos) << error;
    EXPECT_EQ(settings.windowWidth, PlatformSettings{}.windowWidth);
    EXPECT_EQ(settings.windowHeight, 800);
}

// A screen too large to draw is refused with the values named; the window keeps its size, the rest applies.
TEST(PlatformSettingsJson, AWindowTooLargeToDrawIsRefused) {
    // There are two separate limits. 33000 breaks the one on a single side, 16384. 9000 is within
    // that, but 9000 x 9000 is 81000000 pixels, over the 64000000 allowed. The 1200 in the first
    // message is the default height, so changing that default changes the expected text.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"windowWidth":33000,"ntpHost":"x"})",
         "platform settings: windowWidth 33000, windowHeight 1200: 33000 x 1200 pixels has a side over "
         "16384"},
        {R"({"windowWidth":9000,"windowHeight":9000,"ntpHost":"x"})",
         "platform settings: windowWidth 9000, windowHeight 9000: 9000 x 9000 pixels is 81000000 pixels, "
         "more "
         "than 64000000"},
    };
    for (const auto& c : cases) {
        PlatformSettings settings;
        std::string error;
        EXPECT_FALSE(ReadPlatformSettings(c.json, settings, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(settings.windowWidth, PlatformSettings{}.windowWidth);
        EXPECT_EQ(settings.windowHeight, PlatformSettings{}.windowHeight);
        EXPECT_EQ(settings.ntpHost, "x");
    }
}

// ntpHost comes before the break in the text and still isn't stored, so parsing must finish before
// any field is set. The last call shows that the error pointer may be null.
TEST(PlatformSettingsJson, BrokenTextChangesNothing) {
    PlatformSettings settings;
    settings.ntpHost = "kept";
    std::string error;
    EXPECT_FALSE(ReadPlatformSettings(R"({"ntpHost":"x",)", settings, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(settings.ntpHost, "kept");
    EXPECT_FALSE(ReadPlatformSettings("[]", settings, nullptr));
}

TEST(PlatformSettingsJson, WrittenSettingsReadBackEqual) {
    PlatformSettings settings;
    settings.dataDir = "/tmp/data";
    settings.webHosts = {{"overpass", "127.0.0.1:9000"}};
    settings.permissions = {{"location", true}, {"microphone", false}};
    PlatformSettings back;
    ASSERT_TRUE(ReadPlatformSettings(WriteJson(settings), back, nullptr));
    // Compares written texts, so it sees only the fields in the record; RecordListsEveryField
    // watches over the others.
    EXPECT_EQ(WriteJson(back), WriteJson(settings));
    EXPECT_TRUE(WriteJson(settings).starts_with(R"({"dataDir":"/tmp/data","contentDir":"","ntpHost":)"));
}

}  // namespace
}  // namespace kiln
