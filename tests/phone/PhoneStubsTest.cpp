/*
 * Checks the starting values of the shop and skins screens and the JSON form of a catalogue entry,
 * using plain objects without an engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonRecord.h"
#include "phone/Offhand.h"
#include "phone/ShopItem.h"
#include "phone/ShopUI.h"
#include "phone/SkinsUI.h"

namespace wispdeck {
namespace {

TEST(PhoneStubsTest, TheShopOpensOnItsCategoryPageWithNothingInView) {
    const ShopUI shop;
    EXPECT_EQ(shop.page, "category");
    EXPECT_FALSE(shop.itemViewing.has_value());
    EXPECT_TRUE(SkinsUI().selectedDeskSkin.empty());
}

TEST(PhoneStubsTest, ACatalogueEntryReadsItsKeysAndKeepsDefaultsForAbsentOnes) {
    ShopItem item;
    // The unknown key "x" must not make the read fail, while requiredId and description are left
    // out to show that their defaults stay.
    const kiln::JsonReadResult read = kiln::ReadJson(
        R"({"id":"emf","text":"EMF READER","price":250,"requiredLevel":-1,"icon":3,"ad":true,"x":1})", item);
    ASSERT_TRUE(read.ok()) << read.Describe();
    EXPECT_EQ(item.id, "emf");
    EXPECT_EQ(item.text, "EMF READER");
    EXPECT_EQ(item.price, 250);
    EXPECT_EQ(item.requiredLevel, -1);
    EXPECT_EQ(item.icon, 3);
    EXPECT_TRUE(item.ad);
    EXPECT_EQ(item.requiredId, "") << "absent keys keep their defaults";
    EXPECT_EQ(item.description, "");

    ShopItem back;
    // Writing the entry and reading it back has to give an equal one, negative level included.
    ASSERT_TRUE(kiln::ReadJson(kiln::WriteJson(item), back).ok());
    EXPECT_EQ(back, item);
}

}  // namespace
}  // namespace wispdeck
