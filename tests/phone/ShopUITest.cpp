/*
 * Exercises the shop screen from its JSON catalogue to a finished purchase. The fixture gives
 * ShopUI a catalogue and its display parts, then activates the screen, which parses the entries
 * into shopItems and lists the categories. Pressing a row opens that category's page or puts the
 * item in itemViewing, and PurchaseItem then acts on that item. Prices, requirements and claims
 * are judged against manager.gameData, so a test sets that state first and opens the page or view
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "phone/ButtonBlocker.h"
#include "phone/ShopButton.h"
#include "phone/ShopUI.h"
#include "tests/phone/ShopTest.h"

namespace wispdeck {
namespace {

// "uvplus" says it is an upgrade but stands among the equipment; "hidden" has no price and no advert.
constexpr const char* kCatalogue = R"({
  "category": [{"id": "equipment", "text": "EQUIPMENT", "price": -1, "requiredLevel": -1, "icon": 0},
               {"id": "upgrade", "text": "UPGRADES", "price": -1, "requiredLevel": -1, "icon": -1}],
  "equipment": [{"id": "emf", "text": "EMF READER", "price": 150, "requiredLevel": -1, "icon": 0,
                 "description": "Reads fields."},
                {"id": "uvplus", "type": "upgrade", "text": "UV PLUS", "price": 300, "requiredLevel": 3,
                 "requiredId": "emf", "icon": 1},
                {"id": "cheap", "text": "CHEAP", "price": 0, "requiredLevel": 2, "icon": 9}],
  "upgrade": [{"id": "freeticket", "text": "FREE TICKET", "price": 0, "requiredLevel": -1},
              {"id": "hidden", "text": "HIDDEN", "price": -1, "requiredLevel": -1},
              {"id": "adticket", "text": "BONUS TICKET", "price": -1, "requiredLevel": -1, "ad": true,
               "description": "Watch."}],
  "skin": [{"id": "desk_basic", "text": "FOLDING TABLE", "price": 0, "requiredLevel": -1}]
})";

constexpr std::int64_t kDay = ShopUI::kDayTicks;

class ShopUITest : public testing::ShopTest {
protected:
    ShopUITest() {
        // The catalogue and the parts below have to be in place before SetActive(true), because
        // activation parses the one and fills the others.
        manager.shopCatalogJson = kCatalogue;
        shop.content = content;
        shop.contentRect = dynamic_cast<kiln::RectTransform&>(content.transform());
        shop.itemView = view;
        shop.itemViewTitle = Text(view, "title");
        shop.itemViewRequirement = Text(view, "requirement");
        shop.itemViewDescription = Text(view, "description");
        shop.itemViewImage = UiChild(view, "image").AddComponent<kiln::ui::Image>();
        shop.itemViewBuy = UiChild(view, "buy");
        shop.itemViewBought = UiChild(view, "bought");
        shop.itemViewUnable = UiChild(view, "unable");
        shop.buyButtonText = Text(*shop.itemViewBuy, "label");
        // Two sprites make 0 and 1 the valid icon numbers. The catalogue's -1 and 9 fall outside,
        // and rows with them show no picture.
        shop.shopIcons = {engine().CreateAsset<kiln::Sprite>(nullptr, kiln::Rect{}, glm::vec2{}, 100.0f),
                          engine().CreateAsset<kiln::Sprite>(nullptr, kiln::Rect{}, glm::vec2{}, 100.0f)};
        screen.SetActive(true);
        RunFrames(1);
    }

    // OpenShopPage lists whatever page names, so page is set first. Opening the same page again
    // brings its rows up to date with changed game data.
    void Open(const std::string& page) {
        shop.page = page;
        shop.OpenShopPage();
        RunFrames(1);
    }
    // Gives the ids in row order, without rows already marked for destruction. Each live child of
    // content has to carry a ShopButton.
    std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const ShopButton* row : Rows<ShopButton>(content)) {
            ids.push_back(row->item.id);
        }
        return ids;
    }
    // Searches the current listing, so the id has to be on the open page. A rebuilt page has new
    // rows: call this again instead of keeping the reference.
    ShopButton& Row(const std::string& id) {
        const std::vector<ShopButton*> rows = Rows<ShopButton>(content);
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](auto* row) { return row->item.id == id; });
        EXPECT_NE(found, rows.end()) << id;
        return **found;
    }
    // Searches the parsed catalogue and not the rows, so an item's view can be opened whichever
    // page is showing. The id must be in the catalogue.
    const ShopItem& Item(const std::string& id) {
        return *std::find_if(shop.shopItems.begin(), shop.shopItems.end(),
                             [&](const ShopItem& item) { return item.id == id; });
    }
    // Tries 0, 10, 20 and so on until the manager reports the level, so the tests don't repeat its
    // level formula. The level has to be reachable, or the loop never ends.
    int ExperienceForLevel(int level) {
        int experience = 0;
        while (manager.GetPlayerLevel(experience) < level) {
            experience += 10;
        }
        return experience;
    }
    // Which of the view's three marks show.
    std::string Marks() {
        // The names are joined without a separator, so two marks showing at once would give
        // something like "buybought" and match no expected value.
        std::string marks;
        marks += shop.itemViewBuy->activeSelf() ? "buy" : "";
        marks += shop.itemViewBought->activeSelf() ? "bought" : "";
        marks += shop.itemViewUnable->activeSelf() ? "unable" : "";
        return marks;
    }

    // Members are initialised in this order, before the constructor body, so the screen has to
    // come before the parts made from it. Screen returns an inactive object, so adding ShopUI does
    // not start the shop yet.
    kiln::GameObject& screen = Screen("shop");
    ShopUI& shop = screen.AddComponent<ShopUI>();
    kiln::GameObject& content = UiChild(screen, "Content");
    kiln::GameObject& view = UiChild(screen, "ItemView");
};

TEST_F(ShopUITest, EveryEntryTakesItsSectionsNameAndTheShopOpensOnItsCategories) {
    std::vector<std::string> typed;
    // All sections load into one list, including entries that a page leaves out, such as "hidden".
    // The section name replaces a written type, so "uvplus" becomes equipment.
    for (const ShopItem& item : shop.shopItems) {
        typed.push_back(item.id + ":" + item.type);
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"equipment:category", "upgrade:category", "emf:equipment",
                                               "uvplus:equipment", "cheap:equipment", "freeticket:upgrade",
                                               "hidden:upgrade", "adticket:upgrade", "desk_basic:skin"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"equipment", "upgrade"}));
    EXPECT_FALSE(view.activeSelf());
    // A category row has no price line, and its title loses the underline.
    EXPECT_EQ(Row("equipment").priceText->text(), "");
    EXPECT_FALSE(Row("equipment").titleText->underline());
    EXPECT_TRUE(Row("equipment").iconLeft->gameObject().activeSelf());
    EXPECT_FALSE(Row("upgrade").iconLeft->gameObject().activeSelf()) << "icon -1 shows no picture";
    EXPECT_EQ(Row("upgrade").blockerScript->myAction, "shopupgrade");
}

TEST_F(ShopUITest, APageListsItsPricedAndAdvertEntriesAndSizesItsContent) {
    struct Case {
        const char* page;
        int ticketsClaimedToday;
        std::vector<std::string> listed;
        float height;
    };
    // The heights fit 100 plus 110 per row: one row gives 210, two 320, three 430 and an empty
    // page 100. Categories are listed despite their price of -1, and one claimed ticket removes
    // "freeticket". The catalogue has no "app" section.
    const std::vector<Case> cases = {
        {"category", 0, {"equipment", "upgrade"}, 320},
        {"equipment", 0, {"emf", "uvplus", "cheap"}, 430},
        {"upgrade", 0, {"freeticket", "adticket"}, 320},
        {"upgrade", 1, {"adticket"}, 210},
        {"app", 0, {}, 100},
    };
    for (const Case& c : cases) {
        manager.gameData.ticketsClaimedToday = c.ticketsClaimedToday;
        Open(c.page);
        EXPECT_EQ(Listed(), c.listed) << c.page << " " << c.ticketsClaimedToday;
        EXPECT_EQ(ContentHeight(content), c.height) << c.page;
    }
}

TEST_F(ShopUITest, ARowsPriceLineReadsItsPriceBoughtStateAndRequirement) {
    struct Case {
        std::int32_t price;
        std::int32_t requiredLevel;
        const char* requiredId;
        bool bought;
        bool met;
        const char* line;
    };
    // Bought comes first and hides an unmet requirement. Without a requirement, a price of 0 or
    // less reads FREE; with one, the number is printed even at 0, followed by the lock state. A
    // required level of 0 counts as a requirement here, while -1 with an empty id means none.
    const std::vector<Case> cases = {
        {150, -1, "", false, true, "Price: 150"},
        {0, -1, "", false, true, "Price: FREE"},
        {-5, -1, "", false, true, "Price: FREE"},
        {0, 2, "", false, true, "Price: 0 [UNLOCKED]"},
        {0, 2, "", false, false, "Price: 0 [LOCKED]"},
        {300, -1, "emf", false, false, "Price: 300 [LOCKED]"},
        {300, 0, "", false, true, "Price: 300 [UNLOCKED]"},
        {300, 3, "emf", true, false, "BOUGHT"},
    };
    for (const Case& c : cases) {
        ShopItem item;
        item.price = c.price;
        item.requiredLevel = c.requiredLevel;
        item.requiredId = c.requiredId;
        EXPECT_EQ(ShopUI::PriceLine(item, c.bought, c.met), c.line) << c.line;
    }

    // The rows read the player's own state.
    Open("equipment");
    EXPECT_EQ(Row("emf").priceText->text(), "Price: 150");
    EXPECT_EQ(Row("uvplus").priceText->text(), "Price: 300 [LOCKED]");
    EXPECT_TRUE(Row("emf").titleText->underline());
    EXPECT_FALSE(Row("cheap").iconLeft->gameObject().activeSelf()) << "an icon outside the list";
    // Row texts are built with the page, so it is opened again after the change. Owning "emf" at
    // level 3 unlocks "uvplus", and level 3 also covers the level 2 that "cheap" needs.
    manager.gameData.purchasedShopItems = {"emf"};
    manager.gameData.experience = ExperienceForLevel(3);
    Open("equipment");
    EXPECT_EQ(Row("emf").priceText->text(), "BOUGHT");
    EXPECT_EQ(Row("uvplus").priceText->text(), "Price: 300 [UNLOCKED]");
    EXPECT_EQ(Row("cheap").priceText->text(), "Price: 0 [UNLOCKED]");
}

TEST_F(ShopUITest, TheItemViewsRequirementLineNamesWhatIsMissing) {
    ShopItem item;
    item.price = 300;
    item.requiredLevel = 3;
    item.requiredId = "emf";
    // Price and needs are two separately coloured parts, dark red here and black once the money
    // and requirements suffice. Money equal to the price is enough: 300 pays for 300.
    EXPECT_EQ(ShopUI::RequirementLine(item, 299, false),
              "<color=#800000>Price: 300</color><color=#800000>\nNeeds:(level:3,item:emf)");
    EXPECT_EQ(ShopUI::RequirementLine(item, 300, true),
              "<color=#000000>Price: 300</color><color=#000000>\nNeeds:(level:3,item:emf)");
    item.requiredId = "";
    EXPECT_EQ(ShopUI::RequirementLine(item, 300, true),
              "<color=#000000>Price: 300</color><color=#000000>\nNeeds:(level:3)");
    item.requiredLevel = -1;
    item.requiredId = "emf";
    EXPECT_EQ(ShopUI::RequirementLine(item, 300, true),
              "<color=#000000>Price: 300</color><color=#000000>\nNeeds:(item:emf)");
    // Level 0 adds no needs part, although PriceLine counts it as a requirement. A price of -1
    // drops the price part too, which leaves an empty line.
    item.requiredLevel = 0;
    item.requiredId = "";
    item.price = 0;
    EXPECT_EQ(ShopUI::RequirementLine(item, 0, true), "<color=#000000>Price: FREE</color>");
    item.price = -1;
    EXPECT_EQ(ShopUI::RequirementLine(item, 0, true), "");
}

TEST_F(ShopUITest, BuyingTakesTheMoneyOnlyWhenTheRulesAllow) {
    struct Case {
        const char* name;
        const char* id;
        int money;
        int level;
        std::vector<std::string> bought;
        int tickets;
        const char* marks;  // what the item view shows
        const char* buyLabel;
        int moneyAfter;
        bool recorded;  // the id is in purchasedShopItems afterwards
        int ticketsAfter;
        const char* error;  // the banner's text, "" for none
    };
    // Money may go down to exactly 0. Tickets stop at five: a player holding 4 gets one more, a
    // player holding 5 is refused. A claimed ticket is not recorded in purchasedShopItems.
    const std::vector<Case> cases = {
        {"affordable", "emf", 1000, 1, {}, 0, "buy", "PURCHASE", 850, true, 0, ""},
        {"the last money", "emf", 150, 1, {}, 0, "buy", "PURCHASE", 0, true, 0, ""},
        {"too poor", "emf", 149, 1, {}, 0, "unable", "PURCHASE", 149, false, 0, "NOT ENOUGH MONEY"},
        {"level too low", "uvplus", 1000, 2, {"emf"}, 0, "unable", "PURCHASE", 1000, false, 0, ""},
        {"item missing", "uvplus", 1000, 3, {}, 0, "unable", "PURCHASE", 1000, false, 0, ""},
        {"both met", "uvplus", 1000, 3, {"emf"}, 0, "buy", "PURCHASE", 700, true, 0, ""},
        {"already bought", "emf", 1000, 1, {"emf"}, 0, "bought", "PURCHASE", 1000, true, 0, ""},
        {"fifth ticket", "freeticket", 10, 1, {}, 4, "buy", "FREE", 10, false, 5, ""},
        {"sixth ticket",
         "freeticket",
         10,
         1,
         {},
         5,
         "buy",
         "FREE",
         10,
         false,
         5,
         "YOU HAVE TOO MANY TICKETS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the state anew, because the one before may have spent money, bought an
        // item or claimed a ticket. The banner is cleared too, as its last text would otherwise
        // stay.
        manager.gameData.money = c.money;
        manager.gameData.experience = ExperienceForLevel(c.level);
        manager.gameData.purchasedShopItems = c.bought;
        manager.gameData.skipTickets = c.tickets;
        manager.gameData.ticketsClaimedToday = 0;
        overlay->errorText->SetText("");
        shop.OpenItemView(Item(c.id));
        EXPECT_TRUE(view.activeSelf());
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(shop.buyButtonText->text(), c.buyLabel);
        // Only the money is the handler's own check: the other refusals hide the buy button.
        const bool pressable = Marks() == "buy" || c.error == std::string("NOT ENOUGH MONEY");
        // The too-poor case shows "unable" and no buy button, so PurchaseItem is called directly
        // to reach its money check.
        if (pressable) {
            shop.PurchaseItem();
        }
        EXPECT_EQ(manager.gameData.money, c.moneyAfter);
        EXPECT_EQ(std::count(manager.gameData.purchasedShopItems.begin(),
                             manager.gameData.purchasedShopItems.end(), c.id) > 0,
                  c.recorded);
        EXPECT_EQ(manager.gameData.skipTickets, c.ticketsAfter);
        EXPECT_EQ(ErrorShown(), *c.error == '\0' ? "" : "!!!   " + std::string(c.error) + "   !!!");
        // A refused purchase asks for a write too, so the flag follows the press and not the
        // outcome.
        EXPECT_EQ(manager.fileWriting, pressable) << "every press asks for a write";
        // Waits for the write to end, or the next case could see this one's flag.
        RunUntilWritten(manager);
        shop.CloseItemView();
    }
}

TEST_F(ShopUITest, AClaimedFreeTicketLeavesThePageAndAPurchaseClosesTheView) {
    // One below the limit of five, so the claim goes through.
    manager.gameData.skipTickets = 4;
    Open("upgrade");
    shop.OpenItemView(Item("freeticket"));
    shop.PurchaseItem();
    EXPECT_FALSE(view.activeSelf());
    EXPECT_FALSE(shop.itemViewing.has_value());
    RunFrames(1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"adticket"}) << "the page was rebuilt without it";
    EXPECT_EQ(manager.gameData.ticketsClaimedToday, 1);
}

TEST_F(ShopUITest, RowsOpenTheirPageOrTheirViewAndNothingWhileAViewShows) {
    Row("equipment").ButtonPress();
    EXPECT_EQ(shop.page, "equipment");
    RunFrames(1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"emf", "uvplus", "cheap"}));
    Row("emf").ButtonPress();
    ASSERT_TRUE(shop.itemViewing.has_value());
    EXPECT_EQ(shop.itemViewing->id, "emf");
    EXPECT_EQ(shop.itemViewTitle->text(), "EMF READER");
    EXPECT_EQ(shop.itemViewDescription->text(), "Reads fields.");
    EXPECT_EQ(shop.itemViewImage->sprite(), shop.shopIcons[0]);
    Row("uvplus").ButtonPress();
    EXPECT_EQ(shop.itemViewing->id, "emf") << "a row under an open view does nothing";
    // Showing the screen again starts on the categories with the view closed.
    screen.SetActive(false);
    screen.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(shop.page, "category");
    EXPECT_FALSE(view.activeSelf());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"equipment", "upgrade"}));
}

TEST_F(ShopUITest, AnAdvertItemCountsItsUsesLeftAndIsNeverBought) {
    Open("upgrade");
    EXPECT_EQ(Row("adticket").priceText->text(), "WATCH AD");
    EXPECT_EQ(Row("adticket").titleText->text(), "BONUS TICKET");
    Row("adticket").ButtonPress();
    EXPECT_EQ(shop.buyButtonText->text(), "WATCH AD");
    RunFrames(1);
    EXPECT_EQ(shop.itemViewDescription->text(), "Watch.\n[LEFT TODAY:10/10]");
    // timeClaimedToday is kept in ticks, and each use takes kAdvertTicks of it, so three uses
    // leave 10 - 3 = 7. The open view refreshes this line itself, so running a frame is enough.
    manager.gameData.timeClaimedToday = 3 * ShopUI::kAdvertTicks;
    RunFrames(1);
    EXPECT_EQ(shop.itemViewDescription->text(), "Watch.\n[LEFT TODAY:7/10]");
    const int money = manager.gameData.money;
    shop.PurchaseItem();
    EXPECT_EQ(manager.gameData.money, money);
    EXPECT_FALSE(manager.fileWriting) << "an advert item writes nothing";
    EXPECT_TRUE(view.activeSelf());
}

TEST_F(ShopUITest, TheDailyCountersStartAgainOnANewDayOnlyWithNetworkTime) {
    struct Case {
        bool validTime;
        std::int64_t prevDay;
        std::int64_t dayAfter;
        int claimedAfter;
    };
    const std::vector<Case> cases = {
        {false, 3, 3, 1},  // no network time: nothing changes
        {true, 5, 5, 1},   // the same day
        {true, 3, 5, 0},   // a new day
    };
    for (const Case& c : cases) {
        TimeManager::validTime = c.validTime;
        // Seven ticks into day 5: whole division by kDay gives 5, the number that prevDayPlayed is
        // compared with.
        TimeManager::ntpTimeStart = 5 * kDay + 7;
        manager.gameData.prevDayPlayed = c.prevDay;
        manager.gameData.ticketsClaimedToday = 1;
        // Starts above 0 in each case, as 1 or as 1 + 2 * kAdvertTicks, so a 0 afterwards shows
        // that the daily reset ran.
        manager.gameData.timeClaimedToday = 1 + 2 * ShopUI::kAdvertTicks * c.claimedAfter;
        // Opening a page is what runs the day check.
        Open("upgrade");
        EXPECT_EQ(manager.gameData.prevDayPlayed, c.dayAfter) << c.validTime << c.prevDay;
        EXPECT_EQ(manager.gameData.ticketsClaimedToday, c.claimedAfter) << c.validTime << c.prevDay;
        EXPECT_EQ(manager.gameData.timeClaimedToday == 0, c.claimedAfter == 0);
    }
}

TEST_F(ShopUITest, AnUnreadableCatalogueLeavesTheShopEmptyWithAnError) {
    // The second text breaks off midway, and the third is valid JSON whose top level is an array,
    // not an object of sections.
    for (const char* text : {"", "{\"equipment\": [", "[1, 2]"}) {
        ExpectLog(kiln::LogKind::Error, "ShopUI: ");
        // A new screen for each text, because a shop reads its catalogue on activation. The error
        // is announced to the fixture before that happens.
        kiln::GameObject& other = Screen("shop2");
        manager.shopCatalogJson = text;
        auto& empty = other.AddComponent<ShopUI>();
        other.SetActive(true);
        EXPECT_TRUE(empty.shopItems.empty()) << text;
    }
}

}  // namespace
}  // namespace wispdeck
