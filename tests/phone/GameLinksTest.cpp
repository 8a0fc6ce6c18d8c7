/*
 * Follows the phone's outgoing links from the platform settings to the address handed to the link
 * service. PhoneTest installs a service that records addresses instead of opening them, and the
 * tests compare that record, order included. They cover configured values, the defaults, keys that
 * match nothing, and a setting whose value is refused as a link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/PlatformSettingsJson.h"
#include "phone/GameLinks.h"
#include "phone/ReviewRequestWindow.h"
#include "phone/SettingsUI.h"
#include "tests/phone/PhoneTest.h"

namespace wispdeck {
namespace {

class GameLinksTest : public testing::PhoneTest {
protected:
    // Both screens exist before a test changes the settings, so the new values show up only if the
    // screens look them up after being created.
    SettingsUI& settings = engine().CreateUiObject("socials").AddComponent<SettingsUI>();
    ReviewRequestWindow& review = engine().CreateUiObject("review").AddComponent<ReviewRequestWindow>();
};

TEST_F(GameLinksTest, AConfigSetsEveryLinkAndTheButtonsOpenExactlyTheirAddresses) {
    std::string error;
    // The adjacent raw strings join into one JSON object. If reading fails the test stops and
    // prints the reader's message, as the addresses below would mean nothing.
    ASSERT_TRUE(kiln::ReadPlatformSettings(
        R"({"policiesHost":"https://policies.test/","profileDiscord":"https://d.test/us",)"
        R"("profileX":"https://x.test/us","profileFacebook":"https://f.test/us",)"
        R"("profileInstagram":"https://i.test/us","profileTiktok":"https://t.test/@us",)"
        R"("profileYoutube":"https://y.test/@us","supportAddress":"help@us.test",)"
        R"("storeHost":"https://store.test","storeAppId":"test.us app","discordInvite":"https://d.test/join"})",
        engine().settings(), &error))
        << error;
    settings.OpenPolicies("privacy");
    settings.OpenPolicies("tos");
    for (const char* social : {"discord", "x", "facebook", "instagram", "tiktok", "youtube"}) {
        settings.OpenSocial(social);
    }
    settings.SendEmail();
    review.RequestReview();
    review.SendEmail();
    review.OpenDiscord();
    // The list shows how addresses are put together: the host's trailing slash is not doubled,
    // "tos" leads to the terms page, and the space in the app id becomes %20. Both email buttons
    // share supportAddress, while the Discord profile and the Discord invite come from separate
    // settings.
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://policies.test/policies/privacy/index.html",
                            "https://policies.test/policies/terms/index.html",
                            "https://d.test/us",
                            "https://x.test/us",
                            "https://f.test/us",
                            "https://i.test/us",
                            "https://t.test/@us",
                            "https://y.test/@us",
                            "mailto:help@us.test",
                            "https://store.test/store/apps/details?id=test.us%20app",
                            "mailto:help@us.test",
                            "https://d.test/join",
                        }));
}

TEST_F(GameLinksTest, TheDefaultsLieOnExampleDomains) {
    // No configuration is read in this test, so the addresses come from the settings' defaults.
    settings.OpenPolicies("privacy");
    settings.OpenSocial("youtube");
    settings.SendEmail();
    review.RequestReview();
    review.OpenDiscord();
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://wispdeck.example/policies/privacy/index.html",
                            "https://youtube.example/@wispdeck",
                            "mailto:support@wispdeck.example",
                            "https://store.example/store/apps/details?id=example.wispdeck",
                            "https://discord.example/invite/wispdeck",
                        }));
}

TEST_F(GameLinksTest, AnUnknownKeyOpensNothing) {
    // Each key is tried on both functions. "terms" is part of a page's path but not a key, and
    // "Privacy" and "Discord" show that letter case counts.
    for (const char* key : {"", "terms", "Privacy", "mastodon", "Discord"}) {
        settings.OpenPolicies(key);
        settings.OpenSocial(key);
    }
    EXPECT_TRUE(opened().empty());
}

TEST_F(GameLinksTest, AHostThatIsNoLinkIsRefusedWithAnError) {
    // Replaces one profile setting with a value that is not a web address, leaving the key "x"
    // itself valid.
    engine().settings().profileX = "javascript:alert(1)";
    // The expected error is registered before the call that logs it.
    ExpectLog(kiln::LogKind::Error, "Links: refused");
    settings.OpenSocial("x");
    // Refusal has to happen before the opener is reached, so its record stays empty.
    EXPECT_TRUE(opened().empty());
}

}  // namespace
}  // namespace wispdeck
