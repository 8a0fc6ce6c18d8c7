/*
 * Checks that the phone's objects draw the sprites meant for them, and what happens when a
 * sprite's file is missing. The first test walks the real game scene and compares sprite names;
 * the second sets up a bare engine on a temporary content folder and calls PhoneArt::Skin
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "phone/HelpUI.h"
#include "phone/IncreaseZoomer.h"
#include "phone/LevelUp.h"
#include "phone/NotificationsOverlay.h"
#include "scenes/PhoneArt.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

// The name of the sprite an object's image draws; empty when it draws a flat colour.
std::string SpriteOf(const kiln::GameObject& object) {
    // An object without an image also gives an empty name, so an empty result does not prove that
    // a flat colour is drawn.
    const auto* image = object.GetComponent<kiln::ui::Image>();
    return image == nullptr || !image->sprite() ? std::string() : std::string(image->sprite()->name());
}

using PhoneArtScene = testing::GameSceneTest;

TEST_F(PhoneArtScene, ThePhoneDrawsItsSpritesWithTheirSlices) {
    Frames(1);
    MainUI& shell = phone();
    for (const auto& [id, screen] : shell.ScreensById()) {
        // The camera and video screens frame the AR view itself.
        EXPECT_EQ(SpriteOf(*screen), id == "camera" || id == "video" ? "" : "panel") << id;
        // Not each screen needs a close button; the check applies to those that have one.
        if (const kiln::Transform* close = screen->transform().Find("close")) {
            EXPECT_EQ(SpriteOf(close->gameObject()), "close") << id;
        }
    }
    const auto* panel = shell.policiesUI->GetComponent<kiln::ui::Image>();
    ASSERT_NE(panel, nullptr);
    // The border has an effect only when the image is drawn sliced, so the type is checked along
    // with it.
    EXPECT_EQ(panel->type(), kiln::ui::ImageType::Sliced);
    EXPECT_EQ(panel->sprite()->border(), glm::vec4(44, 44, 44, 44));
    EXPECT_EQ(SpriteOf(*shell.levelObject), "hud");
    EXPECT_EQ(SpriteOf(*shell.moneyObject), "hud");
    for (const char* app : {"camera", "analyze", "quest", "stash", "shop", "setting", "skins"}) {
        const kiln::Transform* icon = shell.appsHolder->transform().Find(app);
        ASSERT_NE(icon, nullptr) << app;
        EXPECT_EQ(SpriteOf(icon->gameObject()), app);
    }
    const NotificationsOverlay& banners = *hub().popupScript;
    EXPECT_EQ(SpriteOf(*banners.errorPopup), "banner_error");
    EXPECT_EQ(SpriteOf(*banners.successPopup), "banner_success");
    EXPECT_EQ(SpriteOf(banners.popup->gameObject()), "banner_popup");
    EXPECT_EQ(SpriteOf(*shell.levelScript->panel), "banner_levelup");
    const kiln::GameObject* agree = engine().Find("AgreeToPolicies");
    ASSERT_NE(agree, nullptr);
    EXPECT_EQ(SpriteOf(*agree), "button");

    const HelpUI* help = shell.helpUI->GetComponent<HelpUI>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->glimmet1->name(), "mascot_0");
    EXPECT_EQ(help->glimmet4->name(), "mascot_3");
    // The zoomer is a template, so a copy is made under the phone and its sprites are read from
    // the copy.
    kiln::GameObject& icon = engine().Instantiate(shell.zoomer, shell.gameObject().transform());
    const IncreaseZoomer* zoomer = icon.GetComponent<IncreaseZoomer>();
    ASSERT_NE(zoomer, nullptr);
    EXPECT_EQ(zoomer->xpSprite->name(), "xp");
    EXPECT_EQ(zoomer->moneySprite->name(), "coin");
}

class PhoneArtFallback : public kiln::testing::KilnTest {};

TEST_F(PhoneArtFallback, AMissingFileIsSaidOnceAndTheImageKeepsItsColour) {
    kiln::testing::TempFolder content;
    std::filesystem::create_directories(content / "phone");
    // The slices list a panel.png that is never written, so the sprite is known by name and size
    // but has no picture to load.
    ASSERT_TRUE(
        kiln::Files::WriteText(content / "phone" / "slices.json",
                               R"({"sprites":{"panel.png":{"size":[128,128],"border":[44,44,44,44]}}})"));
    // Resources has to look in the temporary folder before PhoneArt asks it for a sprite.
    engine().Install(std::make_unique<kiln::Resources>(engine(), content.path()));
    engine().Install(std::make_unique<PhoneArt>(engine()));
    ExpectLog(kiln::LogKind::Warning, "PhoneArt: no phone/panel.png; the phone draws a flat colour there");
    // The loader's own message is let through; the count at the end looks at PhoneArt's warning
    // alone.
    AllowLog(kiln::LogKind::Warning, "Resources: nothing at 'phone/panel'");
    const kiln::Color fallback{0.2f, 0.3f, 0.4f, 1};
    // Two separate images ask for the same sprite. Both must fall back to the colour, but the
    // second must not repeat the warning.
    for (int i = 0; i < 2; ++i) {
        auto& image = engine().CreateUiObject("panel").AddComponent<kiln::ui::Image>();
        // A false result tells the caller that no sprite was set; the image still gets the
        // fallback colour.
        EXPECT_FALSE(PhoneArt::Skin(image, "panel", fallback));
        EXPECT_EQ(image.color(), fallback);
        EXPECT_FALSE(image.sprite());
    }
    int warnings = 0;
    for (const kiln::LogMessage& message : messages()) {
        warnings += message.text.starts_with("PhoneArt: no phone/panel.png") ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace wispdeck
