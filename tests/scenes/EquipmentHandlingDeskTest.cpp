/*
 * Runs the full game scene with a desk and bought items, and checks that each item is laid out on
 * its own spawn point under its own anchor, and that removing the desk clears them all. Items are
 * found through the engine by tag and holders by their anchor component, so the tests see what is
 * really in the scene rather than a list kept by the hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ar/ArAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"
#include "scene/Equipment.h"
#include "scene/ToolDesk.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The game scene with a desk placed in front of the player and a few things bought.
class EquipmentDeskTest : public GameSceneTest {
protected:
    // The desk skin is chosen before the desk is spawned, and the purchases are added once it has
    // settled. The last three frames give the scene time to put the bought items out.
    EquipmentDeskTest() {
        Settle();
        save().gameData.skins.desk = "desk_basic";
        desk_ = hub().SpawnDesk({0, 0, 1.5f}, glm::quat(1, 0, 0, 0));
        Settle();
        save().gameData.purchasedShopItems = {"emf", "candles", "livecamera"};
        Frames(3);
    }

    std::vector<Equipment*> Items() {
        std::vector<Equipment*> items;
        // The tag alone is not trusted to mean an item: tagged objects without an Equipment
        // component are passed over.
        for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
            if (auto* item = object->GetComponent<Equipment>()) {
                items.push_back(item);
            }
        }
        return items;
    }

    std::size_t Holders() {
        std::size_t count = 0;
        for (const kiln::ArAnchor* anchor : engine().FindObjectsOfType<kiln::ArAnchor>()) {
            // Filtered by name, so that anchors on other objects do not upset the
            // one-holder-per-item count.
            count += anchor->gameObject().name() == "Holder" ? 1 : 0;
        }
        return count;
    }

    kiln::Ref<ToolDesk> desk_;
};

TEST_F(EquipmentDeskTest, BoughtItemsLieAnchoredOnTheirSpawnPointsDrawnWhileThePlayerViewsTheDesk) {
    const std::vector<Equipment*> items = Items();
    ASSERT_EQ(items.size(), 6u);  // the EMF reader, three candles, the lighter and the live camera
    EXPECT_EQ(Holders(), items.size());
    for (const Equipment* item : items) {
        SCOPED_TRACE(item->gameObject().name());
        EXPECT_TRUE(item->onDesk);
        EXPECT_FALSE(item->pickedUp);
        EXPECT_EQ(item->controlScript, kiln::Ref<Controller>(hub()));
        ASSERT_TRUE(item->myAnchor);
        EXPECT_EQ(item->transform().parent(), &item->myAnchor->transform());
        ASSERT_TRUE(item->mySpawn);
        EXPECT_NEAR(glm::distance(item->transform().position(), item->mySpawn->transform().position()), 0,
                    1e-4f);
        for (const kiln::Ref<kiln::Drawable>& part : item->renderers) {
            // Compared with the hub's flag instead of a fixed value, so the check holds whether or
            // not the player is viewing the desk at this moment.
            EXPECT_EQ(part->enabled(), hub().playerViewingToolDesk);
        }
    }
}

TEST_F(EquipmentDeskTest, TakingTheDeskAwayLeavesNoItemAndNoAnchorBehind) {
    // Without this the test would pass on a scene that never had items.
    ASSERT_FALSE(Items().empty());
    hub().UnplaceDesk();
    Frames(2);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(Holders(), 0u);
    // Looks by name alone, which also catches a holder left behind without its anchor component;
    // Holders would miss that.
    EXPECT_EQ(engine().Find("Holder"), nullptr);
}

}  // namespace
}  // namespace wispdeck::testing
