/*
 * Aims the view at equipment, the desk or the scanned room, taps, and checks where the item ends
 * up: in the hand, in an offhand slot, on its desk spot or on the surface that was hit. The result
 * is read from the held equipment, the item's parent and its pose. Aiming has to come before the
 * tap, and a pick-up has to succeed before a put-down can be tested. Loops that reuse the scene
 * put the items back after each round, so the next one starts with an empty hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiSystem.h"
#include "phone/Offhand.h"
#include "phone/Tutorial.h"
#include "tests/scenes/TouchTest.h"

namespace wispdeck::testing {
namespace {

class TouchPickUp : public TouchTest {
protected:
    // Free floor beside the desk, and the room's west wall.
    static constexpr glm::vec3 kFloorSpot{-1.6f, 0, 0.6f};
    static constexpr glm::vec3 kWallSpot{-3, 1.2f, 0.2f};
    // One metre straight out from the wall spot at the same height, so a tap from here is inside
    // the 1.5 metre reach.
    static constexpr glm::vec3 kBeforeWall{-2, 1.2f, 0.2f};

    kiln::Transform& holder() { return hub().itemHolder->transform(); }
};

// Position and rotation are compared exactly, so an item that kept even a small offset from the
// holder would fail.
TEST_F(TouchPickUp, ATouchOnAnItemPutsItInTheHandAtTheHoldersOrigin) {
    Equipment& emf = Item("EMF");
    PickUp(emf);
    ASSERT_TRUE(Held(emf));
    EXPECT_EQ(emf.transform().parent(), &holder());
    EXPECT_EQ(emf.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(emf.transform().localRotation(), glm::quat(1, 0, 0, 0));
    // A hand already full takes nothing more: the touch on another item does not swap them.
    Equipment& motion = Item("Motion");
    PickUp(motion);
    EXPECT_TRUE(Held(emf));
    EXPECT_NE(motion.transform().parent(), &holder());
}

// Seen from the desk's left, the reader stands before the monitor's screen, whose frame takes no touches.
TEST_F(TouchPickUp, AnItemInFrontOfTheDeskMonitorIsTakenThroughTheScreenBehindIt) {
    Equipment& emf = Item("EMF");
    LookFrom(emf.transform().position(), {-1.5f, 1.4f, 0.2f}, 0.8f);
    // Without the UI system there would be no screen behind the item to get in the way, and the
    // tap would prove nothing.
    ASSERT_TRUE(engine().FindService<kiln::ui::UiSystem>() != nullptr);
    Tap();
    EXPECT_TRUE(Held(emf));
}

TEST_F(TouchPickUp, PickingUpAMountedLiveCameraTakesItOffItsStandAndTheMonitor) {
    // The purchase is saved and two frames run before the camera is looked up among the items.
    save().gameData.purchasedShopItems.push_back("livecamera");
    Frames(2);
    Equipment& camera = Item("LiveCamera");
    Equipment& other = Item("EMF");
    kiln::GameObject& stand = engine().CreateObject("Stand");
    camera.myTripod = stand;
    // The other item goes first in the list, so the check at the end shows that the picked camera
    // itself was removed and not simply the front entry.
    hub().placedCameras = {kiln::Ref<Equipment>(other), kiln::Ref<Equipment>(camera)};
    // This reference turns false once the stand is destroyed. The camera lets go of its stand at
    // once, but the stand is checked only after a further frame.
    const kiln::Ref<kiln::GameObject> standRef(stand);
    PickUp(camera);
    ASSERT_TRUE(Held(camera));
    EXPECT_FALSE(camera.myTripod);
    Frames(1);
    EXPECT_FALSE(standRef);
    ASSERT_EQ(hub().placedCameras.size(), 1u);
    EXPECT_EQ(hub().placedCameras[0].get(), &other);
}

// Each round tries the same distance twice, first to take an item and then to put it on the floor.
// At 1.45 both taps act; at 1.5 both are refused with the banner.
TEST_F(TouchPickUp, PickUpAndPutDownReachJustShortOfOneAndAHalfMetres) {
    struct Case {
        float reach;
        bool acts;
        const char* item;  // one that has not moved yet, so its spot is exact
    };
    for (const Case c : {Case{1.45f, true, "EMF"}, Case{1.5f, false, "Clipboard"}}) {
        SCOPED_TRACE(c.reach);
        Equipment& item = Item(c.item);
        LookFrom(item.transform().position(), kDeskFront, 1);
        Reach(c.reach);
        Tap();
        EXPECT_EQ(Held(item), c.acts);
        EXPECT_EQ(Refused("TOO FAR AWAY"), !c.acts);
        // Cleared so that a refusal left over from the pick-up cannot pass for one from the
        // put-down.
        ClearBanner();
        // At 1.5 the hand is still empty here, so the item is fetched the ordinary way to give the
        // second half something to put down.
        if (!c.acts) {
            PickUp(item);
        }
        ASSERT_TRUE(Held(item));
        Look(kStand, kFloorSpot);
        Reach(c.reach);
        Tap();
        EXPECT_EQ(Held(item), !c.acts);
        EXPECT_EQ(Refused("TOO FAR AWAY"), !c.acts);
        EXPECT_EQ(item.transform().parent() == &holder(), !c.acts);
        ClearBanner();
        hub().ReplaceItems();
        Frames(1);
    }
}

TEST_F(TouchPickUp, AnItemPutOnAScannedSurfaceHoversAboveItYawOnlyAndASensorLiesOnIt) {
    struct Case {
        const char* item;
        glm::vec3 eye;
        glm::vec3 spot;
    };
    const Case cases[] = {
        {"EMF", kStand, kFloorSpot},
        {"EMF", kBeforeWall, kWallSpot},
        {"Motion", kStand, kFloorSpot},
        {"Motion", kBeforeWall, kWallSpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.spot == kWallSpot ? " on the wall" : " on the floor"));
        Equipment& item = Item(c.item);
        PickUp(item);
        ASSERT_TRUE(Held(item));
        // Turned a little about the view, so a put-down that kept the whole pose would show it.
        Look(c.eye, c.spot + glm::vec3(0.05f, 0.1f, 0));
        // The hit and the ray are taken before the tap, while the view is the one the tap will
        // use; the expected pose is worked out from them.
        const std::optional<kiln::RaycastHit> hit = Aimed();
        ASSERT_TRUE(hit);
        ASSERT_EQ(hit->gameObject->tag(), "ARMesh");
        const kiln::Ray ray = mainCamera().ScreenPointToRay(Middle());
        // Read while the item is still in the hand, because this yaw is the one part of the held
        // rotation that should survive the put-down.
        const float yaw = item.transform().eulerAngles().y;
        Tap();
        EXPECT_FALSE(hub().heldEquipment);
        EXPECT_NE(item.transform().parent(), &holder());
        EXPECT_EQ(item.placedOriginPosition, ray.origin);
        const kiln::Transform& pose = item.transform();
        // A sensor is held still where it was put; anything else falls and settles from there.
        EXPECT_EQ(item.rb->frozen(), item.motion);
        if (item.motion) {
            EXPECT_LT(glm::distance(pose.position(), hit->point), 1e-5f);
            // LookRotation points the forward axis along the surface normal, and the quarter turn
            // about x brings the up axis onto forward. The sensor's up therefore ends on the
            // normal: straight up on the floor, out into the room on the wall.
            const glm::quat expected = kiln::LookRotation(hit->normal) * kiln::AngleAxis(90, {1, 0, 0});
            EXPECT_LT(kiln::Angle(pose.rotation(), expected), 0.05f);
            EXPECT_GT(glm::dot(pose.up(), hit->normal), 0.9999f);
            // Despite its name this field holds the direction of the view ray, not angles.
            EXPECT_EQ(item.placedOriginRotation, ray.direction);
        } else {
            // The 0.2 is added along world up on either surface. On the wall a hit at about height
            // 1.3 leaves the item at about 1.5, still at the wall and not pushed out from it.
            EXPECT_LT(glm::distance(pose.position(), hit->point + glm::vec3(0, 0.2f, 0)), 1e-5f);
            EXPECT_LT(kiln::Angle(pose.rotation(), kiln::QuaternionFromEuler({0, yaw, 0})), 0.05f);
        }
        hub().ReplaceItems();
        Frames(1);
    }
}

TEST_F(TouchPickUp, ATapOnTheDeskPutsTheHeldItemBack) {
    Equipment& emf = Item("EMF");
    const glm::vec3 spot = emf.transform().position();
    PickUp(emf);
    ASSERT_TRUE(Held(emf));
    // The desk's top just beside the item's spot.
    LookFrom(spot - glm::vec3(0, 0.02f, 0), kDeskFront, 0.9f);
    const std::optional<kiln::RaycastHit> hit = Aimed();
    ASSERT_TRUE(hit);
    // Makes sure the ray meets the desk itself; if it met the item's neighbours or the floor, a
    // different rule would be tested.
    ASSERT_EQ(hit->gameObject->tag(), "ToolDesk");
    Tap();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_NE(emf.transform().parent(), &holder());
    Frames(1);
    EXPECT_LT(glm::distance(emf.transform().position(), spot), 1e-4f);
}

// The phase goes from 0 to 1 when the EMF is taken, stays at 1 through a tap on the floor, is set
// to 2 by hand, and reaches 3 when the item is placed. The table has three entries, so 3 is
// already past its end.
TEST_F(TouchPickUp, InTheTutorialOnlyTheStepsItemComesUpAndOnlyAPlacingStepPutsItDown) {
    Tutorial::tutorial = std::vector<Tutorial::TutorialPhase>(3);
    Tutorial::tutorial[0].advanceAction = "emf";
    Tutorial::tutorial[1].advanceAction = "auto";
    Tutorial::tutorial[2].advanceAction = "place";
    Tutorial::inTutorial = true;
    Equipment& motion = Item("Motion");
    Equipment& emf = Item("EMF");
    PickUp(motion);
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    PickUp(emf);
    ASSERT_TRUE(Held(emf));
    EXPECT_EQ(Tutorial::tutorialPhase, 1);

    Look(kStand, kFloorSpot);
    Tap();
    EXPECT_TRUE(Held(emf));
    EXPECT_EQ(Tutorial::tutorialPhase, 1);
    Tutorial::tutorialPhase = 2;
    Tap();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_EQ(Tutorial::tutorialPhase, 3);
    // Past the end of the table no step names an item.
    PickUp(emf);
    EXPECT_FALSE(hub().heldEquipment);
}

TEST_F(TouchPickUp, ReplacingTheItemsEmptiesTheHandAndBothSlots) {
    Equipment& emf = Item("EMF");
    Equipment& motion = Item("Motion");
    Equipment& candle = Item("Candle");
    // Desk spots come from startPos, before anything is moved, and are what the final positions
    // are measured against.
    const glm::vec3 spots[] = {emf.startPos, motion.startPos, candle.startPos};
    PickUp(emf);
    ASSERT_TRUE(Held(emf));
    Offhand& slots = *engine().FindObjectOfType<Offhand>();
    slots.Offhand1Swap();
    PickUp(motion);
    EXPECT_FALSE(hub().heldEquipment) << "taps wait a second after a swap";
    // Enough frames to outlast the wait after a swap, so the same pick-up that was just ignored
    // now works.
    Frames(61);
    PickUp(motion);
    ASSERT_TRUE(Held(motion));
    slots.Offhand2Swap();
    Frames(61);
    // The candles stand in a row: this one is taken from above its own wick, clear of its neighbours.
    const glm::vec3 wick = candle.transform().position() + glm::vec3(0, 0.12f, 0);
    // The eye is 0.7 above and 0.25 to the side, about 0.74 metres from the wick and well inside
    // the reach.
    Look(wick + glm::vec3(0, 0.7f, -0.25f), wick);
    Tap();
    ASSERT_TRUE(Held(candle));
    // Hand and both slots must be full here, or finding them empty after the reset would say
    // nothing.
    ASSERT_TRUE(slots.offhandEquipment1 && slots.offhandEquipment2);

    hub().ReplaceItems();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_FALSE(slots.offhandEquipment1);
    EXPECT_FALSE(slots.offhandEquipment2);
    // The hand and slots empty within the call itself, while the items' places on the desk are
    // checked two frames later.
    Frames(2);
    const Equipment* items[] = {&emf, &motion, &candle};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(items[i]->gameObject().name());
        EXPECT_TRUE(items[i]->onDesk);
        EXPECT_FALSE(items[i]->parked);
        EXPECT_LT(glm::distance(items[i]->transform().position(), spots[i]), 1e-3f);
    }
}

}  // namespace
}  // namespace wispdeck::testing
