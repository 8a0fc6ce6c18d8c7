/*
 * Checks where the data folder lies and when it comes into being. ResolveRoot picks the root from
 * values passed in, so its cases need no change to the environment. A DataFolder creates nothing
 * when built; the first Join does, and Ensure reports whether creation worked.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace kiln {
namespace {

TEST(DataFolder, RootFollowsTheSettingThenXdgThenHome) {
    struct Case {
        const char* setting;
        const char* xdg;
        const char* home;
        const char* root;
    };
    // A setting wins even when relative, and loses its trailing slash. Without one, an absolute
    // xdg is used, and a null, empty or relative xdg falls through to home.
    const Case cases[] = {
        {"/srv/data/", "/xdg", "/home/p", "/srv/data"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {"", "/xdg/", "/home/p", "/xdg/wispdeck"},
        {"", nullptr, "/home/p", "/home/p/.local/share/wispdeck"},
        {"", "", "/home/p", "/home/p/.local/share/wispdeck"},
        {"", "not/absolute", "/home/p/", "/home/p/.local/share/wispdeck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(DataFolder::ResolveRoot(c.setting, c.xdg, c.home), c.root);
    }
    // With neither variable the start of the path depends on the machine, so only its end is
    // checked.
    EXPECT_TRUE(DataFolder::ResolveRoot("", nullptr, nullptr).ends_with("/.local/share/wispdeck"));
}

TEST(DataFolder, IsCreatedOnFirstUseAndJoinsNames) {
    testing::TempFolder temp;
    PlatformSettings settings;
    settings.dataDir = (temp / "deep" / "data").string();
    DataFolder folder(settings);
    EXPECT_FALSE(Files::Exists(settings.dataDir));
    // The leading slash must not restart the path at the filesystem root, as joining with
    // std::filesystem would.
    EXPECT_EQ(folder.Join("/save.json"), settings.dataDir + "/save.json");
    EXPECT_TRUE(Files::IsFolder(settings.dataDir));
    EXPECT_EQ(folder.Join("Previous Saves/save1.json"), settings.dataDir + "/Previous Saves/save1.json");
    EXPECT_EQ(folder.Join(""), settings.dataDir);
    EXPECT_EQ(folder.root(), settings.dataDir);
    EXPECT_TRUE(folder.Ensure().ok());
}

TEST(DataFolder, CreationFailureIsReportedEachTime) {
    testing::TempFolder temp;
    ASSERT_TRUE(Files::WriteText(temp / "file", "x").ok());
    // A plain file stands where a parent folder is needed, so creation must fail. Join still
    // returns the path, and the second Ensure must report the failure again.
    DataFolder folder((temp / "file" / "data").string());
    EXPECT_FALSE(folder.Ensure().ok());
    EXPECT_EQ(folder.Join("save.json"), (temp / "file" / "data" / "save.json").string());
    EXPECT_FALSE(folder.Ensure().ok());
}

}  // namespace
}  // namespace kiln
