#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

using TripodCheck = TripodWorld;

constexpr const char* kAccepted = "";

// One pose of the phone over a floor some depth below the spot ahead, and the verdict for the held item.
struct Case {
    const char* item;
    float pitch;  // positive looks down; 316 is read for -44
    float roll;
    float floorDepth;  // below the spot ahead; 0 lays no floor within reach
    const char* refusal;
};

TEST_F(TripodCheck, TheSpotAheadIsJudgedByFloorRollAndPitchToTheEdges) {
    const Case cases[] = {
        {"LiveCamera", 20, 5, 1, kAccepted},
        {"LiveCamera", 20, 5, 0, "TOO FAR FROM GROUND"},
        {"LiveCamera", 20, 5, 2.2f, "TOO FAR FROM GROUND"},
        {"LiveCamera", 20, 5, 0.3f, "NOT ENOUGH SPACE"},
        {"LiveCamera", 20, 5, 0.31f, kAccepted},
        {"LiveCamera", 20, 9.9f, 1, kAccepted},
        {"LiveCamera", 20, 350.1f, 1, kAccepted},
        {"LiveCamera", 20, 10, 1, "TILTED TO FAR"},
        {"LiveCamera", 20, 350, 1, "TILTED TO FAR"},
        {"LiveCamera", 20, 0, 1, "TILTED TO FAR"},
        {"LiveCamera", 20, 180, 1, "TILTED TO FAR"},
        {"LiveCamera", 44, 5, 1, kAccepted},
        {"LiveCamera", -44, 5, 1, kAccepted},
        {"LiveCamera", 45, 5, 1, "PITCHED TO FAR"},
        {"LiveCamera", -45, 5, 1, "PITCHED TO FAR"},
        {"LiveCamera", 0, 5, 1, "PITCHED TO FAR"},
        {"LiveCamera", 80, 5, 1, "PITCHED TO FAR"},
        // A UV light is judged by floor and roll only.
        {"UV", 0, 5, 1, kAccepted},
        {"UV", 80, 5, 1, kAccepted},
        {"UV", -60, 5, 1, kAccepted},
        {"UV", 20, 0, 1, "TILTED TO FAR"},
        {"UV", 20, 5, 0.3f, "NOT ENOUGH SPACE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " pitch " + std::to_string(c.pitch) + " roll " +
                     std::to_string(c.roll) + " floor " + std::to_string(c.floorDepth));
        Equipment& item = Hold(c.item);
        Aim(c.pitch, c.roll);
        FloorBelow(Spot(), c.floorDepth == 0 ? 50.0f : c.floorDepth);
        // A success says so only through canTripod: the last refusal's text stays.
        hub().tripodFail = "EARLIER";
        Frames(1);
        const bool accepted = std::string(c.refusal).empty();
        EXPECT_EQ(hub().canTripod, accepted);
        EXPECT_EQ(hub().tripodFail, accepted ? "EARLIER" : c.refusal);
        if (accepted) {
            EXPECT_NEAR(hub().tripodDist, c.floorDepth, 0.002f);
        }
        engine().Destroy(item.gameObject());
        hub().heldEquipment = nullptr;
    }
}

TEST_F(TripodCheck, OnlyAHeldLiveCameraOrUvLightIsChecked) {
    Aim(20, 5);
    FloorBelow(Spot(), 1);
    Frames(1);
    EXPECT_FALSE(hub().canTripod);  // nothing held
    Hold("EMF");
    Frames(1);
    EXPECT_FALSE(hub().canTripod);
    EXPECT_EQ(hub().tripodFail, "");

    // Whatever the last check found stays while no camera or light is held.
    Hold("UV");
    Frames(1);
    ASSERT_TRUE(hub().canTripod);
    Hold("Candle");
    FloorBelow(Spot(), 0.1f);
    Frames(1);
    EXPECT_TRUE(hub().canTripod);
    EXPECT_EQ(hub().tripodFail, "");
}

}  // namespace
}  // namespace wispdeck::testing
