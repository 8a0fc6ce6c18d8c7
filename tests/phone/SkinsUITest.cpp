/*
 * Exercises the phone's desk-skin picker: a small catalogue is put into the manager, the picker
 * turns it into rows, and the tests read the rows back as short strings. The choice lives in two
 * places, selectedDeskSkin in the picker and gameData.skins.desk in the save. Pressing a row
 * changes only the first; SaveAndClose carries it over to the second and to the save file, while
 * DiscardAndClose leaves the save alone. Showing the screen again starts over from the save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "phone/SkinButton.h"
#include "phone/SkinsUI.h"
#include "tests/phone/ShopTest.h"

namespace wispdeck {
namespace {

// "desk_gold" has no picture in the picker's list; "category" is no skin at all.
constexpr const char* kCatalogue = R"({
  "equipment": [{"id": "emf", "text": "EMF READER", "price": 150}],
  "skin": [{"id": "desk_basic", "text": "FOLDING TABLE", "price": 0, "icon": 0},
           {"id": "desk_trunk", "text": "STEAMER TRUNK", "price": 500, "icon": 1},
           {"id": "desk_free", "text": "CRATE", "price": 0, "icon": 2},
           {"id": "desk_gold", "text": "GOLD", "price": -1, "icon": 7},
           {"id": "category", "text": "NOT A SKIN", "price": 0, "icon": 0}]
})";

class SkinsUITest : public testing::ShopTest {
protected:
    SkinsUITest() {
        manager.shopCatalogJson = kCatalogue;
        skins.controlScript = hub;
        hub.toolDeskSpawned = true;  // so the phone's "default" view is not read as "none"
        skins.content = content;
        // The cast to a reference throws std::bad_cast if the content object has no RectTransform,
        // so a wrongly made object stops the test here.
        skins.contentRect = dynamic_cast<kiln::RectTransform&>(content.transform());
        // Three pictures make icon indices 0 to 2 valid. Index 7 of "desk_gold" lies past the end,
        // which is how a row without pictures comes about.
        for (int i = 0; i < 3; ++i) {
            skins.skinIcons.push_back(Sprite());
        }
        skins.checkboxTicked = Sprite();
        skins.checkboxUnticked = Sprite();
    }

    // Each call makes a separate asset, so the ticked and unticked boxes differ by identity even
    // though their contents are alike. Shown() depends on that.
    kiln::Ref<kiln::Sprite> Sprite() {
        return engine().CreateAsset<kiln::Sprite>(nullptr, kiln::Rect{}, glm::vec2{}, 100.0f);
    }
    void Show() {
        // Switching the screen off first makes the next call a real activation even when the
        // screen is already up.
        screen.SetActive(false);
        screen.SetActive(true);
        RunFrames(1);
    }
    // Each row as its id, "+" when ticked, "-" when not, "" when it shows no pictures.
    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (const SkinButton* row : Rows<SkinButton>(content)) {
            const bool pictured = row->iconLeft->gameObject().activeSelf();
            // The icon and the tick box have to appear or vanish together, because the row's
            // string has only one sign for both.
            EXPECT_EQ(pictured, row->iconRight->gameObject().activeSelf());
            const bool ticked = row->iconRight->sprite() == skins.checkboxTicked;
            rows.push_back(row->item.id + (pictured ? (ticked ? "+" : "-") : ""));
        }
        return rows;
    }
    SkinButton& Row(const std::string& id) {
        for (SkinButton* row : Rows<SkinButton>(content)) {
            if (row->item.id == id) {
                return *row;
            }
        }
        // ADD_FAILURE records the miss without leaving the function, so a reference is still owed
        // and the first row serves for it.
        ADD_FAILURE() << "no row " << id;
        return *Rows<SkinButton>(content).front();
    }

    // The order of these three members matters: the picker and its content are both built on the
    // screen object, and members are initialised in the order they are declared.
    kiln::GameObject& screen = Screen("skins");
    SkinsUI& skins = screen.AddComponent<SkinsUI>();
    kiln::GameObject& content = UiChild(screen, "Content");
};

TEST_F(SkinsUITest, ThePickerOffersTheFreeSkinsAndTheBoughtOnesWithTheSavedOneTicked) {
    Show();
    EXPECT_EQ(skins.shopItems.size(), 5u) << "only the skin section, every entry";
    EXPECT_EQ(skins.shopItems.front().type, "skin");
    // "desk_trunk" costs 500 and has not been bought, so it is missing. "desk_gold" is offered
    // despite its price of -1, and "category" is dropped despite its price of 0.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"desk_basic+", "desk_free-", "desk_gold"}));
    // The expected heights fit 100 plus 110 for each row: three rows give 430, and the single row
    // of the next test gives 210.
    EXPECT_EQ(ContentHeight(content), 430);
    EXPECT_EQ(Row("desk_basic").titleText->text(), "FOLDING TABLE");
    EXPECT_TRUE(Row("desk_basic").titleText->underline());
    EXPECT_EQ(Row("desk_free").blockerScript->myAction, "shopdesk_free");

    manager.gameData.purchasedShopItems = {"desk_trunk"};
    manager.gameData.skins.desk = "desk_trunk";
    Show();
    // The bought skin appears at its catalogue position, second, and not at the end of the list.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"desk_basic-", "desk_trunk+", "desk_free-", "desk_gold"}));
}

TEST_F(SkinsUITest, OnlyTheDefaultSkinIsOfferedOnAFreshGame) {
    manager.shopCatalogJson =
        R"({"skin": [{"id": "desk_basic", "text": "FOLDING TABLE", "price": 0, "icon": 0},
                                           {"id": "desk_trunk", "text": "STEAMER TRUNK", "price": 1500, "icon": 1}]})";
    Show();
    EXPECT_EQ(Shown(), std::vector<std::string>{"desk_basic+"});
    EXPECT_EQ(ContentHeight(content), 210);
}

TEST_F(SkinsUITest, PressingARowMovesTheTickAndDiscardingKeepsTheSave) {
    manager.gameData.skins.desk = "desk_basic";
    phone.currentMenu = "skins";
    Show();
    Row("desk_free").ButtonPress();
    RunFrames(1);
    EXPECT_EQ(skins.selectedDeskSkin, "desk_free");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"desk_basic-", "desk_free+", "desk_gold"}));
    EXPECT_EQ(manager.gameData.skins.desk, "desk_basic");
    EXPECT_FALSE(manager.fileWriting);
    skins.DiscardAndClose();
    EXPECT_EQ(manager.gameData.skins.desk, "desk_basic");
    EXPECT_EQ(phone.currentMenu, "default");
    Show();
    EXPECT_EQ(skins.selectedDeskSkin, "desk_basic") << "the choice is read again on each showing";
}

TEST_F(SkinsUITest, SavingAndClosingStoresTheTickedSkinAtOnce) {
    Show();
    Row("desk_free").ButtonPress();
    skins.SaveAndClose();
    EXPECT_EQ(manager.gameData.skins.desk, "desk_free");
    // The file is read with no frame run after SaveAndClose, so a write put off to a later frame
    // would fail here.
    EXPECT_NE(Read(SavePath()).find("\"desk\":\"desk_free\""), std::string::npos) << Read(SavePath());
    EXPECT_EQ(phone.currentMenu, "default");
}

}  // namespace
}  // namespace wispdeck
