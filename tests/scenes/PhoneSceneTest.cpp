/*
 * Runs the phone in the game scene and checks its screens, app drawer, reward icons, level banner
 * and sound. Most tests let one frame pass to settle the scene, set the phone's or the save's
 * state directly, and then step a known number of frames, so the expected values follow from the
 * frame time of 1/60 s. Screens change in the frame after currentMenu is set, not at the
 * assignment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/ui/Button.h"
#include "phone/AppsAnimator.h"
#include "phone/IncreaseZoomer.h"
#include "phone/LevelUp.h"
#include "phone/NotificationsOverlay.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

using PhoneScene = GameSceneTest;

TEST_F(PhoneScene, EachScreenIdShowsExactlyItsOwnObject) {
    Frames(1);
    SkipPrompts();
    HoldClock(TimeManager::GetTime());
    hub().toolDeskSpawned = true;
    const auto screens = phone().ScreensById();
    ASSERT_EQ(screens.size(), 24u);
    // These three ids have no entry in the screen map but show objects of their own, so with the
    // 24 screens 27 ids are tried.
    std::vector<std::string> ids = {"none", "default", "apps"};
    for (const auto& [id, screen] : screens) {
        ASSERT_TRUE(screen) << id;
        EXPECT_EQ(screen->name(), id);
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        phone().currentMenu = id;
        Frames(1);
        // The phone may change its own menu during a frame. If it did, the checks below would be
        // about another screen.
        ASSERT_EQ(phone().currentMenu, id);
        for (const auto& [other, screen] : screens) {
            EXPECT_EQ(screen->activeSelf(), other == id) << other << " on " << id;
        }
        EXPECT_EQ(phone().placeUI->activeSelf(), id == "none") << id;
        EXPECT_EQ(phone().defaultUI->activeSelf(), id == "default") << id;
        EXPECT_EQ(phone().appsClose->activeSelf(), id == "apps") << id;
        EXPECT_EQ(phone().appsAnimator->IsOpen(), id == "apps") << id;
        // A script presses by name, so no two buttons in sight share one; the shop's and the skin
        // picker's rows share theirs and are pressed by their titles.
        std::set<std::string> names;
        for (const kiln::ui::Button* button : engine().FindObjectsOfType<kiln::ui::Button>()) {
            const std::string& name = button->gameObject().name();
            if (name == "ShopButton" || name == "SkinButton") {
                continue;
            }
            // The insert reports false when the name is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(names.insert(button->gameObject().name()).second)
                << button->gameObject().name() << " twice on " << id;
        }
    }
    // An id that names no screen must hide them all and not leave the last one up.
    phone().currentMenu = "nothing";
    Frames(1);
    for (const auto& [id, screen] : screens) {
        EXPECT_FALSE(screen->activeSelf()) << id;
    }
}

TEST_F(PhoneScene, TheDrawerShowsItsAlwaysPresentAppsAndTheMissingTimeNotice) {
    Frames(1);
    SkipPrompts();
    TimeManager::validTime = false;
    // With the component disabled, its updates cannot overwrite the flag during the 40 frames
    // below.
    engine().Find("GameManager")->GetComponent<TimeManager>()->SetEnabled(false);
    phone().SetCurrentMenu("apps");
    Frames(40);
    std::vector<std::string> icons;
    // Hidden icons are left out and the rest keep their order in the holder, so the comparison
    // covers both which apps show and their order.
    for (kiln::Transform* icon : phone().appsHolder->transform().children()) {
        if (icon->gameObject().activeSelf()) {
            icons.push_back(icon->gameObject().name());
        }
    }
    EXPECT_EQ(icons,
              (std::vector<std::string>{"camera", "analyze", "quest", "stash", "shop", "setting", "skins"}));
    EXPECT_TRUE(phone().timeErrorText->activeSelf());
    EXPECT_TRUE(phone().timeErrorButton->activeSelf());
    EXPECT_FALSE(phone().analysisButton->enabled());
    EXPECT_FALSE(phone().messageButton->enabled());
    EXPECT_FALSE(phone().photoButton->enabled());  // no desk yet
    phone().Close();
    Frames(1);
    EXPECT_EQ(phone().currentMenu, "none");
    EXPECT_FALSE(phone().timeErrorText->activeSelf());
}

TEST_F(PhoneScene, ARewardCountsUpWithIconsAndTheBannerOnTheFrameTheDisplayCrossesTheLevel) {
    Frames(1);
    SkipPrompts();
    HoldClock(TimeManager::GetTime());
    Frames(1);
    ASSERT_EQ(phone().displayExperience, 0);
    GameData& game = save().gameData;
    const int money = game.money;
    game.experience += 150;  // level 2 starts at 100
    game.money += 20;
    phone().zoomerStart = {270, 600};
    // One icon stands for five units: 30 icons for the experience and 4 for the money.
    phone().zoomerXpNeeded = 150 / 5;
    phone().zoomerMoneyNeeded = 20 / 5;
    Frames(1);
    // One icon of each sort leaves per frame, so 30 becomes 29, 4 becomes 3 and two icons are in
    // flight.
    EXPECT_EQ(phone().zoomerXpNeeded, 29);
    EXPECT_EQ(phone().zoomerMoneyNeeded, 3);
    const std::vector<IncreaseZoomer*> icons = engine().FindObjectsOfType<IncreaseZoomer>();
    ASSERT_EQ(icons.size(), 2u);
    // The heads-up block eases its size, so its parts have moved a little since the icons took their goals.
    EXPECT_LT(glm::distance(icons[0]->goPos, phone().levelObject->transform().position()), 10);
    EXPECT_LT(glm::distance(icons[1]->goPos, phone().moneyObject->transform().position()), 10);
    LevelUp& banner = *phone().levelScript;
    int bannerFrame = -1;
    int crossedFrame = -1;
    // At one icon a frame, the 29 still to come are out within these 60 frames, with time left for
    // the display to finish counting.
    for (int frame = 0; frame < 60; ++frame) {
        // Read before the frame runs, so crossedFrame is the first frame that starts with 100 or
        // more on display. If frame 9 brought the display to 100, both crossedFrame and
        // bannerFrame would have to be 10.
        const bool crossedBefore = phone().displayExperience >= 100;
        Frames(1);
        if (crossedBefore && crossedFrame < 0) {
            crossedFrame = frame;
        }
        if (banner.levelUpText->text() == "Level 2" && bannerFrame < 0) {
            bannerFrame = frame;
            // The banner has already counted down by the frame it appeared in, hence one frame
            // less than the full time.
            EXPECT_FLOAT_EQ(banner.timeToDisplayLevel, LevelUp::kShowSeconds - 1.0f / 60.0f);
        }
    }
    EXPECT_GE(crossedFrame, 0);
    EXPECT_EQ(bannerFrame, crossedFrame);
    EXPECT_EQ(phone().prevLevel, 2);
    EXPECT_EQ(phone().displayExperience, 150);
    EXPECT_EQ(phone().displayMoney, money + 20);
    EXPECT_EQ(phone().zoomerXpNeeded, 0);
    EXPECT_EQ(phone().moneyText->text(), "$" + std::to_string(money + 20));
    // Level 2 starts at 100, so 150 points are 50 into the level.
    EXPECT_EQ(phone().experienceText->text(), "Exp: 50/150");
}

TEST_F(PhoneScene, ABannerIsHeardThroughTheMixer) {
    Frames(1);
    SkipPrompts();
    float loudest = 0;
    // The cast to a reference throws if the mixer plays through another output, so the test cannot
    // go on without its tap.
    auto& output = dynamic_cast<kiln::NullAudioOutput&>(engine().GetService<kiln::AudioMixer>().output());
    output.SetTap([&loudest](std::span<const float> stereo) {
        for (float sample : stereo) {
            loudest = std::max(loudest, std::abs(sample));
        }
    });
    Frames(10);
    // Silence first, so the sound measured later can be put down to the banner.
    EXPECT_EQ(loudest, 0);
    hub().popupScript->DisplayError("DESK IS FULL");
    EXPECT_EQ(hub().popupScript->errorText->text(), "!!!   DESK IS FULL   !!!");
    Frames(10);
    EXPECT_GT(loudest, 0.05f);
    // The tap refers to a local variable and must be gone before that variable is.
    output.SetTap(nullptr);
}

TEST_F(PhoneScene, RewardIconsDriftInCanvasUnitsScaledToTheScreen) {
    Frames(1);
    ASSERT_EQ(engine().screen().width(), 540);  // half the reference: a canvas unit is half a pixel
    // Every draw the largest: both drift speeds 300 and the longest wait before the flight.
    engine().random().SetSource(
        std::make_unique<kiln::ScriptedRandomSource>(std::vector<std::uint32_t>{0xFFFFFFFFu}));
    kiln::GameObject& made = engine().Instantiate(phone().zoomer, phone().transform());
    made.transform().SetPosition({100, 100, 0});
    auto* icon = made.GetComponent<IncreaseZoomer>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->xSpeed, 300);
    EXPECT_EQ(icon->timeTillGo, 0.75f);
    icon->goPos = {500, 1000, 0};
    // A frame of 0.1 s is shorter than the 0.75 s wait, so the icon is still drifting and its goal
    // has no effect yet.
    Frames(1, 0.1f);
    // The speed drops from 300 to 290 canvas units a second. At half a pixel a unit, 0.1 s moves
    // the icon 14.5 pixels, from 100 to 114.5.
    const float speed = 300 - 100 * 0.1f;  // the drift decays before it moves the icon
    EXPECT_NEAR(made.transform().position().x, 100 + speed * 0.5f * 0.1f, 1e-3f);
    EXPECT_NEAR(made.transform().position().y, 100 + speed * 0.5f * 0.1f, 1e-3f);
}

TEST_F(PhoneScene, APanelGrowsInWhenShownAndTheCameraAppsGrowToFullSize) {
    Frames(1);
    SkipPrompts();
    HoldClock(TimeManager::GetTime());
    // The ratio is 0.45, so the shop panel ends at 1 - 0.2 * 0.45 = 0.91 of full size, while the
    // camera goes to 1.
    const float ratio = 540.0f / 1200.0f;
    struct Case {
        const char* id;
        float size;
    };
    for (const Case& c : {Case{"shop", 1 - 0.2f * ratio}, Case{"camera", 1}}) {
        phone().currentMenu = c.id;
        Frames(1);  // the shell shows it: the panel starts from nothing
        kiln::GameObject& panel = *phone().ScreensById().at(c.id);
        EXPECT_EQ(panel.transform().localScale().x, 0) << c.id;
        Frames(1);  // and grows from the next frame on
        // Each frame closes a sixth of the remaining gap, so the first one brings the shop to 0.91
        // / 6, about 0.152.
        EXPECT_NEAR(panel.transform().localScale().x, c.size / 6, 1e-4f) << c.id;
        Frames(17);
        // After 1 + 17 = 18 frames the gap left is (5/6)^18, about 0.038 of the size, which gives
        // the 0.962.
        EXPECT_NEAR(panel.transform().localScale().x / c.size, 0.962f, 0.002f) << c.id;  // 0.3 s
        Frames(120);
        EXPECT_NEAR(panel.transform().localScale().x, c.size, 1e-4f) << c.id;
        // Back to no screen, so the next panel is shown anew and starts from zero.
        phone().currentMenu = "none";
        Frames(1);
    }
}

TEST_F(PhoneScene, ASecondLevelUpRestartsTheBanner) {
    Frames(1);
    LevelUp& banner = *phone().levelScript;
    banner.levelUp(2);
    // Two seconds are enough for the underline to slide in to the middle and the text to reach
    // full height.
    Frames(120);
    EXPECT_NEAR(banner.underline1->transform().localPosition().x, 0, 0.5f);
    EXPECT_NEAR(banner.levelUpText->transform().localScale().y, 1, 1e-3f);
    // Called while the first banner is still up. The checks that follow run before any frame, so
    // the call itself must reset the text, the time and the starting poses.
    banner.levelUp(3);
    EXPECT_EQ(banner.levelUpText->text(), "Level 3");
    EXPECT_EQ(banner.timeToDisplayLevel, LevelUp::kShowSeconds);
    EXPECT_EQ(banner.underline1->transform().localPosition().x, 300);
    EXPECT_EQ(banner.levelUpText->transform().localScale().y, 0);
    // Six seconds outlast the banner: the panel has folded shut and the underline has gone on from
    // 300 through 0 to -300.
    Frames(60 * 6);
    EXPECT_NEAR(banner.panel->transform().localScale().y, 0, 1e-3f);
    EXPECT_NEAR(banner.underline1->transform().localPosition().x, -300, 0.5f);
}

}  // namespace
}  // namespace wispdeck::testing
