/*
 * Plays through the phone's shop, app drawer and skin picker by touch and checks the effect on the
 * save, the screens and the tutorial. Open brings up a menu and waits until its animation is over,
 * since Tap aims at the place where an object is drawn at that moment. Rows are found by the title
 * they show and looked up afresh for each press. The last test goes on through a scene reload and
 * reads the save back from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "phone/ShopButton.h"
#include "phone/ShopUI.h"
#include "phone/SkinButton.h"
#include "phone/SkinsUI.h"
#include "phone/Tutorial.h"
#include "scenes/ScreenIdService.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The game scene's shop and skin picker, pressed with a finger through the interface's event system.
class ShopScene : public GameSceneTest {
protected:
    void Open(const std::string& id) {
        Frames(1);
        SkipPrompts();
        phone().SetCurrentMenu(id);
        Frames(60);  // the screen's grow animation ends
        // Catches a menu that did not open or was replaced during the wait, though a failure
        // returns from this helper alone.
        ASSERT_EQ(phone().currentMenu, id);
    }
    // A finger down on the centre of `object` in one frame and up in the next.
    void Tap(kiln::GameObject& object) {
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(dynamic_cast<kiln::RectTransform&>(object.transform()),
                                                     onScreen))
            << object.name();
        auto& touches = engine().GetService<kiln::TouchInput>();
        // The finger goes up without a new position, so the click depends on the object still
        // being under the point measured here.
        touches.Press(0, onScreen.center());
        Frames(1);
        touches.Release(0);
        Frames(2);
    }
    // The row of `Row` type whose title reads `title`.
    template <class Row>
    kiln::GameObject& RowTitled(const std::string& title) {
        // Rows marked for destruction can still turn up in the search, and one of them may carry
        // the wanted title. They are skipped so that the press goes to a row that stays.
        for (Row* row : engine().FindObjectsOfType<Row>()) {
            if (!row->gameObject().markedForDestroy() && row->titleText->text() == title) {
                return row->gameObject();
            }
        }
        // A reference has to be returned, so after recording the failure the phone's own object
        // stands in and the test runs on.
        ADD_FAILURE() << "no row reads " << title;
        return phone().gameObject();
    }
    ShopUI& Shop() {
        // Throws where a test would assert, because a fatal assertion can't be used in a function
        // that returns a value.
        ShopUI* shop = phone().shopUI->GetComponent<ShopUI>();
        if (shop == nullptr) {
            throw std::logic_error("the shop screen carries no ShopUI");
        }
        return *shop;
    }
    kiln::GameObject& Named(const std::string& name) {
        kiln::GameObject* found = engine().Find(name);
        if (found == nullptr) {
            throw std::logic_error("nothing named " + name);
        }
        return *found;
    }
};

TEST_F(ShopScene, TheEmfReaderIsBoughtByPressingItsRowAndTheBuyButton) {
    Open("shop");
    const int money = save().gameData.money;
    // The item costs 150, as the subtraction below shows, so the purchase needs at least that much
    // in the save.
    ASSERT_GE(money, 150);
    Tap(RowTitled<ShopButton>("EQUIPMENT"));
    EXPECT_EQ(Shop().page, "equipment");
    Tap(RowTitled<ShopButton>("EMF READER"));
    ASSERT_TRUE(Shop().ItemViewShown());
    EXPECT_EQ(Shop().itemViewTitle->text(), "EMF READER");
    EXPECT_EQ(Shop().buyButtonText->text(), "PURCHASE");
    EXPECT_TRUE(Shop().itemViewImage->sprite()) << "the icon comes from shop/icons.json";
    // The advert hint beside the item stays when the view shows it.
    const auto* hint = Named("PrewatchHint").GetComponent<kiln::ui::Text>();
    ASSERT_NE(hint, nullptr);
    // Given position 0, rfind can match only at the very start, so this checks the prefix and
    // leaves the rest of the hint open.
    EXPECT_EQ(hint->text().rfind("Ad will show, ", 0), 0u) << hint->text();
    Tap(*Shop().itemViewBuy);
    EXPECT_EQ(save().gameData.money, money - 150);
    EXPECT_TRUE(save().CheckIfBought("emf"));
    EXPECT_FALSE(Shop().ItemViewShown());
    // The row is looked up again after the purchase and not kept from the press, so the one now on
    // the page has to read BOUGHT.
    const ShopButton* row = RowTitled<ShopButton>("EMF READER").GetComponent<ShopButton>();
    ASSERT_NE(row, nullptr);
    const kiln::ui::Text* price = row->priceText.get();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "BOUGHT");
}

TEST_F(ShopScene, InTheTutorialTheCategoryTheItemAndThePurchaseEachEndTheirStepOnce) {
    Open("shop");
    HoldClock(TimeManager::GetTime());
    // Past the first three steps, during which the game holds the money at 0.
    Tutorial::inTutorial = true;
    Tutorial::tutorial.assign(7, Tutorial::TutorialPhase());
    const std::vector<std::string> keys = {"auto",    "auto", "auto", "shopequipment",
                                           "shopemf", "buy",  "close"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Tutorial::tutorial[i].advanceAction = keys[i];
    }
    // Index 3 waits for shopequipment, 4 for shopemf and 5 for buy. Each right press must move the
    // index by exactly one, and a wrong one must leave it alone.
    Tutorial::tutorialPhase = 3;
    Frames(2);
    Tap(RowTitled<ShopButton>("UPGRADES"));
    EXPECT_EQ(Shop().page, "category") << "a row off the step is held";
    Tap(RowTitled<ShopButton>("EQUIPMENT"));
    EXPECT_EQ(Tutorial::tutorialPhase, 4);
    Tap(RowTitled<ShopButton>("EMF READER"));
    EXPECT_EQ(Tutorial::tutorialPhase, 5);
    ASSERT_TRUE(Shop().ItemViewShown());
    Frames(1);
    Tap(*Shop().itemViewBuy);
    // A step reported twice would leave the index at 7, beyond the last entry, close, at 6.
    EXPECT_EQ(Tutorial::tutorialPhase, 6) << "the purchase reports its step, the gate adds none";
    EXPECT_TRUE(save().CheckIfBought("emf"));
}

TEST_F(ShopScene, ASoldAppAppearsInTheDrawerOnceBought) {
    Open("apps");
    kiln::GameObject* video = phone().appsHolder->transform().Find("video") == nullptr
                                  ? nullptr
                                  : &phone().appsHolder->transform().Find("video")->gameObject();
    // The entry exists before the purchase and is merely inactive, so the same pointer can be
    // checked again once the app is bought.
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->activeSelf());
    // Only the save is changed here. The menu is then left and entered again, and the drawer has
    // to show the purchase from the save.
    save().gameData.purchasedShopItems.push_back("video");
    phone().SetCurrentMenu("none");
    Frames(2);
    phone().SetCurrentMenu("apps");
    // As in Open, the animation must finish so that Tap hits the entry where it comes to rest.
    Frames(60);
    EXPECT_TRUE(video->activeSelf());
    Tap(*video);
    EXPECT_EQ(phone().currentMenu, "video");
}

TEST_F(ShopScene, ASkinSavedAndReloadedIsInTheSaveTheNextSceneReads) {
    Open("skins");
    // The skin becomes owned while the picker is already open, so the picker is closed and opened
    // again before its row is pressed.
    save().gameData.purchasedShopItems.push_back("desk_trunk");
    phone().SetCurrentMenu("none");
    Frames(2);
    phone().SetCurrentMenu("skins");
    Frames(60);
    Tap(RowTitled<SkinButton>("STEAMER TRUNK"));
    EXPECT_EQ(save().gameData.skins.desk, "desk_basic") << "a tick alone stores nothing";
    // This reference turns false once its controller is destroyed, which is how the test sees that
    // the old scene is gone.
    const kiln::Ref<Controller> before = hub();
    Tap(Named("SaveAndReload"));
    Frames(3);
    EXPECT_FALSE(before) << "the game scene was built again";
    // The value in memory is spoilt first, so a match after ReadFile can come only from the file.
    save().gameData.skins.desk = "forgotten";
    save().ReadFile();
    EXPECT_EQ(save().gameData.skins.desk, "desk_trunk") << "the save on disk holds the choice";
    EXPECT_TRUE(engine().GetService<ScreenIdService>().Current().has_value()) << "the new phone answers";
}

}  // namespace
}  // namespace wispdeck::testing
