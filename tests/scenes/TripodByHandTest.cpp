#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "phone/Offhand.h"
#include "scene/Tripod.h"
#include "tests/scenes/TouchTest.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

// The room with its desk, items picked up by touch and the phone's buttons pressed as a finger does.
class TripodByHand : public TouchTest {
protected:
    TripodByHand() {
        save().gameData.purchasedShopItems.push_back("livecamera");
        Frames(2);
    }

    // Over the open floor, looking a little down and rolled a few degrees as a hand holds a phone, with
    // the mount button slid in.
    void AimForStand() {
        hand().Teleport(kStand, kiln::QuaternionFromEuler({20, 0, 3}));
        Frames(40);
    }

    Offhand& offhand() { return OffhandOf(phone()); }
};

TEST_F(TripodByHand, ALiveCameraMountedPickedUpAndMountedAgainIsListedOnceOnOneStand) {
    Equipment& camera = Item("LiveCamera");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PickUp(camera);
        ASSERT_TRUE(Held(camera));
        AimForStand();
        ASSERT_TRUE(hub().canTripod) << hub().tripodFail;
        ASSERT_TRUE(PressNamed(engine(), "tripod"));
        EXPECT_FALSE(hub().heldEquipment);
        EXPECT_TRUE(camera.myTripod);
        Frames(2);
        EXPECT_EQ(hub().placedCameras.size(), 1u);
        EXPECT_EQ(engine().FindObjectsOfType<Tripod>().size(), 1u);
    }
}

TEST_F(TripodByHand, ATapWithinASecondOfASwapPicksNothingUp) {
    Equipment& emf = Item("EMF");
    PickUp(emf);
    ASSERT_TRUE(Held(emf));
    ASSERT_TRUE(PressNamed(engine(), "offhand1"));
    ASSERT_EQ(offhand().offhandEquipment1, kiln::Ref<Equipment>(emf));
    Equipment& motion = Item("Motion");
    PickUp(motion);
    ASSERT_GT(hub().placingBlocked, 0);  // the tap came within the second
    EXPECT_FALSE(hub().heldEquipment);
    Frames(60);
    PickUp(motion);
    EXPECT_TRUE(Held(motion));
}

}  // namespace
}  // namespace wispdeck::testing
