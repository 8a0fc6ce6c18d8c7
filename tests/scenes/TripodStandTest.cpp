/*
 * Puts tripod stands under items and checks how their legs fit the floor, how they follow an item,
 * and how they vanish once the item or the desk is gone. Most tests build the stand straight from
 * the hub's prefab and link it to a bare item, while the desk test goes through the hub's own
 * mounting of held equipment. The stand does its work as frames run, so a test changes the item or
 * the floor first, steps frames, and only then reads the legs or counts the stands.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scene/Tripod.h"
#include "scenes/TripodTemplate.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

// Stands from the game's template under a bare item object over a floor.
class TripodStand : public TripodWorld {
protected:
    kiln::GameObject& Item(glm::vec3 at) {
        kiln::GameObject& item = engine().CreateObject("Item");
        item.transform().SetPosition(at);
        return item;
    }

    Tripod& StandUnder(kiln::GameObject& item) {
        kiln::GameObject& stand =
            engine().Instantiate(hub().tripodPrefab, item.transform().position(), glm::quat(1, 0, 0, 0));
        auto& tripod = *stand.GetComponent<Tripod>();
        // Linked before a frame runs, so the stand's first update already has its item.
        tripod.attached = item;
        return tripod;
    }

    static std::array<kiln::Transform*, 3> Legs(Tripod& stand) {
        return {stand.leg1.get(), stand.leg2.get(), stand.leg3.get()};
    }

    std::vector<Tripod*> Stands() { return engine().FindObjectsOfType<Tripod>(); }
};

TEST_F(TripodStand, TheLegsLeanAndStretchByTheFloorDistanceAndReachTheFloor) {
    // The rows follow two straight lines: pitch is 330 plus 10 per metre of depth, and length is 5
    // per metre. A depth of 1.2 gives 330 + 12 = 342 and 1.2 * 5 = 6.
    struct Case {
        float depth;
        float pitch;  // as read back, 0 to 360
        float length;
    };
    const Case cases[] = {{0.5f, 335, 2.5f}, {1.2f, 342, 6}, {2, 350, 10}};
    const glm::vec3 top = kStand + glm::vec3(0, -1, 1);
    kiln::GameObject& item = Item(top);
    Tripod& stand = StandUnder(item);
    EXPECT_NE(stand.gameObject().name(), "tripod");
    ASSERT_EQ(stand.renderers.size(), 4u);  // the head and three legs
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // The same floor is moved for each row under the same stand, so the legs must be fitted
        // again as frames run, not just once at the start.
        FloorBelow(top, c.depth);
        Frames(1);
        const std::array<float, 3> yaws = {0, 120, 240};
        for (std::size_t i = 0; i < 3; ++i) {
            kiln::Transform* leg = Legs(stand)[i];
            ASSERT_NE(leg, nullptr);
            const glm::vec3 angles = leg->localEulerAngles();
            EXPECT_NEAR(angles.x, c.pitch, 1e-3f);
            EXPECT_NEAR(angles.y, yaws[i], 1e-3f);
            // Shifts the wrap away from zero, so that a roll read back as 359.9995 becomes -0.0005
            // and passes.
            EXPECT_NEAR(std::fmod(angles.z + 180, 360.0f) - 180, 0, 1e-3f);
            EXPECT_NEAR(leg->localScale().y, c.length, 1e-4f);
            EXPECT_FLOAT_EQ(leg->localScale().x, 1);
            EXPECT_FLOAT_EQ(leg->localScale().z, 1);
            // The foot, one leg unit down the leg, comes down near the floor and splays outwards.
            const glm::vec3 foot = leg->TransformPoint({0, -1, 0});
            EXPECT_NEAR(foot.y, top.y - c.depth, 0.035f);
            EXPECT_GT(glm::distance(glm::vec2(foot.x, foot.z), glm::vec2(top.x, top.z)), 0.1f);
        }
    }
}

TEST_F(TripodStand, TheStandFollowsItsItemAndKeepsItsLegsWithoutAFloor) {
    const glm::vec3 top = kStand + glm::vec3(0, -1, 1);
    kiln::GameObject& item = Item(top);
    Tripod& stand = StandUnder(item);
    FloorBelow(top, 1);
    Frames(1);
    const glm::vec3 moved = top + glm::vec3(0.3f, 0.1f, -0.2f);
    item.transform().SetPosition(moved);
    // A floor 40 m down has to count as none. The legs then keep what the 1 m floor gave them:
    // pitch 330 + 10 = 340 and length 5.
    FloorBelow(top, 40);
    Frames(1);
    EXPECT_EQ(stand.transform().position(), moved);
    EXPECT_NEAR(stand.leg2->localEulerAngles().x, 340, 1e-3f);
    EXPECT_NEAR(stand.leg2->localScale().y, 5, 1e-4f);
}

TEST_F(TripodStand, AStandWhoseItemIsGoneRemovesItselfAndItsArtIsShared) {
    const std::size_t meshes = engine().LiveAssetCount("Mesh");
    const std::size_t materials = engine().LiveAssetCount("Material");
    // Each round is held against the counts taken before the first stand, so art that a stand made
    // for itself and left behind would show.
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        kiln::GameObject& item = Item(kStand + glm::vec3(0, -1, 1));
        StandUnder(item);
        Frames(1);
        ASSERT_EQ(Stands().size(), 1u);
        engine().Destroy(item);
        Frames(2);
        EXPECT_TRUE(Stands().empty());
        EXPECT_EQ(engine().LiveAssetCount("Mesh"), meshes);
        EXPECT_EQ(engine().LiveAssetCount("Material"), materials);
    }
}

TEST_F(TripodStand, RemovingTheDeskTakesTheMountedItemsTheirStandsAndTheSlots) {
    Aim(20, 5);
    FloorBelow(Spot(), 1.2f);
    Equipment& light = Hold("UV");
    Frames(1);
    hub().TripodHeldEquipment();
    Equipment& camera = Hold("LiveCamera");
    Frames(1);
    hub().TripodHeldEquipment();
    Hold("EMF");
    offhand().Offhand1Swap();
    Hold("Candle");
    Frames(1);
    ASSERT_EQ(Stands().size(), 2u);
    ASSERT_TRUE(offhand().offhandEquipment1);
    // References are kept because the items are destroyed below; a reference then tests false.
    const kiln::Ref<Equipment> mounted[] = {light, camera};

    hub().UnplaceDesk();
    // The slots, the hand and the camera list must be empty as soon as the call returns, while the
    // stands and items are given a frame to go.
    EXPECT_FALSE(offhand().offhandEquipment1);
    EXPECT_FALSE(offhand().offhandEquipment2);
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_TRUE(hub().placedCameras.empty());
    Frames(1);
    EXPECT_TRUE(Stands().empty());
    for (const kiln::Ref<Equipment>& item : mounted) {
        EXPECT_FALSE(item);
    }
    EXPECT_TRUE(engine().FindObjectsOfType<Equipment>().empty());
}

}  // namespace
}  // namespace wispdeck::testing
