/*
 * Checks when an item's renderers are enabled, given where the player looks, whether the player
 * views the desk, and what the placed live cameras see. The tests put items at chosen spots around
 * a player at the origin, set flags on the hub or the item, run a few frames and look at the
 * renderers, the camera pictures and the stand. Items come either from Spawn, still on the desk,
 * or from Loose, off it and frozen in the room. The last two tests cover parked items, which stay
 * out of play altogether, and the shared lifetime of an item and its holder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "scene/Equipment.h"
#include "scene/Tripod.h"
#include "tests/scenes/EquipmentHandlingTest.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

// Knocks its item over once in its Update, as the ghost does: off the desk, free and pushed up.
class Knocker : public kiln::Component {
public:
    // Has to be set before the next frame, since Update dereferences it without a check.
    kiln::Ref<Equipment> item;

    // Doing this in an Update puts the knock in the middle of a frame, among the updates of other
    // components, where a change made by the test itself would fall between frames.
    void Update() override {
        Equipment& knocked = *item;
        knocked.ResetVariables();
        // Far longer than the ten frames the test runs afterwards, so the item still counts as
        // thrown at the checks.
        knocked.timeToKeepThrown = 100;
        knocked.rb->SetFrozen(false);
        knocked.rb->AddForce({0, 2, 0}, kiln::ForceMode::Impulse);
        // Switches itself off, so the impulse is given once and does not add up over the frames.
        SetEnabled(false);
    }
};

// The player stands at the origin looking along +z; the desk is "viewed" as the test says.
class EquipmentVisibilityTest : public EquipmentHandlingWorld {
protected:
    static bool Drawn(const Equipment& item) {
        // all_of is true for an empty list, so an item without renderers would pass as drawn; this
        // makes the test fail instead.
        EXPECT_FALSE(item.renderers.empty());
        return std::all_of(item.renderers.begin(), item.renderers.end(),
                           [](const kiln::Ref<kiln::Drawable>& part) { return part->enabled(); });
    }
    // Not the opposite of Drawn: an item with some parts on and some off is neither, and fails
    // whichever of the two is expected.
    static bool Hidden(const Equipment& item) {
        return std::none_of(item.renderers.begin(), item.renderers.end(),
                            [](const kiln::Ref<kiln::Drawable>& part) { return part->enabled(); });
    }

    Equipment& Loose(std::string_view name, glm::vec3 at) {
        Equipment& item = Spawn(name, at);
        Release(item, at);
        // Has to follow Release, which unfreezes the body; frozen, the item stays where the test
        // put it.
        item.rb->SetFrozen(true);
        // Release set the placed origin to the item's own spot. Here it becomes a point at the
        // player's place, one metre up, with the item some way off from it.
        item.placedOriginPosition = glm::vec3(0, 1, 0);
        return item;
    }

    // Three pictures of the test's own where the template gives none.
    void GivePictures(Equipment& camera) {
        // Goes over pointers to the item's own references, so a new picture is stored in the item
        // itself. PicturesShown and PicturesHidden dereference all three, so this has to run first
        // where the template leaves one empty.
        for (kiln::Ref<kiln::ui::RawImage>* picture :
             {&camera.cameraImage, &camera.renderImage, &camera.detectionImage}) {
            if (!*picture) {
                *picture = engine().CreateUiObject("Picture").AddComponent<kiln::ui::RawImage>();
            }
        }
    }
    static bool PicturesShown(const Equipment& camera) {
        return camera.cameraImage->gameObject().activeSelf() &&
               camera.renderImage->gameObject().activeSelf() &&
               camera.detectionImage->gameObject().activeSelf();
    }
    // Needs all three pictures off, so a state with one or two showing fails both this and
    // PicturesShown.
    static bool PicturesHidden(const Equipment& camera) {
        return !camera.cameraImage->gameObject().activeSelf() &&
               !camera.renderImage->gameObject().activeSelf() &&
               !camera.detectionImage->gameObject().activeSelf();
    }

    // Links the two both ways, the tripod to the item and the item to the stand. The item is not
    // parented to the stand; its height comes from distToGround. The leg supplies the renderer by
    // which the tests tell whether the stand is drawn.
    Tripod& Stand(Equipment& item, float height) {
        kiln::GameObject& stand = engine().CreateObject("Stand");
        Tripod& tripod = stand.AddComponent<Tripod>();
        kiln::GameObject& leg = engine().CreateObject("Leg");
        leg.transform().SetParent(&stand.transform(), false);
        tripod.renderers.emplace_back(leg.AddComponent<kiln::MeshRenderer>());
        tripod.attached = item.gameObject();
        item.myTripod = stand;
        item.distToGround = height;
        return tripod;
    }
};

TEST_F(EquipmentVisibilityTest, WhatOnlyALiveCameraSeesIsDrawnExactlyWhileThePlayerViewsTheDesk) {
    // The live camera looks along its -z, back past the player.
    Equipment& camera = Loose("LiveCamera", {0, 1, -1});
    // Position alone does not make it a viewer; the hub's list does, as the end of this test shows
    // by clearing it.
    hub().placedCameras.emplace_back(camera);
    Equipment& ahead = Loose("EMF", {0, 1, 3});
    Equipment& behind = Loose("Compass", {0, 1, -4});
    // At z = -0.5 this is behind the player and also behind the live camera, which stands at z =
    // -1 and looks the other way, so neither sees it.
    Equipment& aside = Loose("Bell", {3, 1, -0.5f});
    // Mirrors the place of the item aside, but stays on the desk. Any difference between the two
    // therefore comes from being on the desk.
    Equipment& desk = Spawn("Candle", {-3, 1, -0.5f});
    Equipment& held = Spawn("Dowsing", {-2, 1, -2});
    held.RemoveAnchor();
    // The old anchor is removed first, as it was the item's parent; the item then takes the hand's
    // pose.
    held.transform().SetParent(&hub().itemHolder->transform(), false);
    hub().heldEquipment = held;
    // Being the hub's held item is what sets pickedUp during the frames below, so it has to be
    // false beforehand.
    ASSERT_FALSE(held.pickedUp);
    // The second true shows that hidden items come back, not just that they can be hidden.
    for (const bool viewing : {true, false, true}) {
        SCOPED_TRACE(viewing ? "the player views the desk" : "the player looks away from the desk");
        hub().playerViewingToolDesk = viewing;
        Frames(2, kFrame);
        EXPECT_TRUE(Drawn(ahead));
        EXPECT_TRUE(viewing ? Drawn(behind) : Hidden(behind));
        EXPECT_TRUE(Hidden(aside));
        EXPECT_TRUE(viewing ? Drawn(desk) : Hidden(desk));
        EXPECT_TRUE(Drawn(held));
        EXPECT_TRUE(held.pickedUp);
    }
    // Without the camera the item behind is nobody's.
    hub().placedCameras.clear();
    // The loop left playerViewingToolDesk true, so the missing camera is the one thing that
    // differs from the last pass.
    Frames(2, kFrame);
    EXPECT_TRUE(Hidden(behind));
}

TEST_F(EquipmentVisibilityTest, ALiveCameraShowsItsPicturesOnATripodItsStandDrawnAsItIs) {
    // Centred at -0.05 and 0.1 thick, so the top of the floor is at y = 0 and a stand height of
    // 1.2 puts the camera at y = 1.2, down from 1.7.
    Slab("ARMesh", {0, -0.05f, 3}, {10, 0.1f, 10});
    Equipment& camera = Loose("LiveCamera", {0, 1.7f, 3});
    GivePictures(camera);
    Frames(2, kFrame);
    EXPECT_TRUE(Drawn(camera));
    EXPECT_TRUE(PicturesHidden(camera)) << "off a tripod";

    const Tripod& tripod = Stand(camera, 1.2f);
    // Puts the camera in the state of a throw. Two frames take just 1/30 s off a time of 5, so the
    // 0 and the frozen body below are the tripod's doing.
    camera.timeToKeepThrown = 5;
    camera.rb->SetFrozen(false);
    Frames(2, kFrame);
    EXPECT_TRUE(camera.rb->frozen());
    EXPECT_FLOAT_EQ(camera.timeToKeepThrown, 0);
    // Stood at its height over the floor below it.
    EXPECT_NEAR(camera.transform().position().y, 1.2f, 1e-4f);
    EXPECT_NEAR(camera.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(camera.transform().position().z, 3, 1e-4f);
    EXPECT_TRUE(PicturesShown(camera));
    EXPECT_TRUE(tripod.renderers.front()->enabled());

    // Behind the player and seen by no camera: hidden with its stand and its pictures.
    camera.transform().SetPosition({0, 1.2f, -3});
    Frames(2, kFrame);
    EXPECT_TRUE(Hidden(camera));
    EXPECT_TRUE(PicturesHidden(camera));
    EXPECT_FALSE(tripod.renderers.front()->enabled());

    // Another placed camera sees it: it is on the monitor, drawn while the player watches the desk.
    Equipment& other = Loose("LiveCamera", {0, 1.2f, -1});
    hub().placedCameras.emplace_back(other);
    for (const bool viewing : {true, false}) {
        SCOPED_TRACE(viewing);
        hub().playerViewingToolDesk = viewing;
        Frames(2, kFrame);
        EXPECT_TRUE(viewing ? Drawn(camera) : Hidden(camera));
        EXPECT_TRUE(viewing ? PicturesShown(camera) : PicturesHidden(camera));
        EXPECT_EQ(tripod.renderers.front()->enabled(), viewing);
    }
}

TEST_F(EquipmentVisibilityTest, ALiveCameraOnTheDeskHidesItsPicturesWhileThePlayerLooksAway) {
    Equipment& camera = Spawn("LiveCamera", {-3, 1, -0.5f});
    GivePictures(camera);
    hub().playerViewingToolDesk = false;
    Frames(2, kFrame);
    EXPECT_TRUE(Hidden(camera));
    EXPECT_TRUE(PicturesHidden(camera));
}

// A scanned wall stands at z = 6 facing the player.
TEST_F(EquipmentVisibilityTest, AParkedItemIsNeitherDrawnNorHitNorPulledOntoAScannedSurface) {
    // Centred at 6.05 and 0.1 thick, so the face toward the player is at exactly z = 6.
    Slab("ARMesh", {0, 1, 6.05f}, {10, 4, 0.1f});
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    const std::uint32_t worldRay =
        engine().layers().GetMask({"ARMesh", "ToolDesk", "Equipment", "CursedItem"});
    // Shoots along +z from z = 0 at the item's own x and y, and counts just if the nearest hit
    // belongs to this item. The collider may sit on a child, hence the search through the parents.
    auto hitByTap = [&](const Equipment& item) {
        kiln::RaycastHit hit;
        const glm::vec3 at = item.transform().position();
        return physics->Raycast({at.x, at.y, 0}, {0, 0, 1}, 100, worldRay, &hit) &&
               hit.gameObject->GetComponentInParent<Equipment>() == &item;
    };
    Equipment& before = Loose("EMF", {0, 1, 4});
    Equipment& beyond = Loose("Compass", {1, 1, 8});
    // Straight in front of the item, so the line between the two runs along z and crosses the
    // wall's face at z = 6.
    beyond.placedOriginPosition = {1, 1, 0};
    before.parked = true;
    beyond.parked = true;
    Frames(3, kFrame);
    for (const Equipment* item : {&before, &beyond}) {
        EXPECT_TRUE(Hidden(*item));
        EXPECT_FALSE(hitByTap(*item));
        EXPECT_TRUE(item->rb->frozen());
    }
    EXPECT_NEAR(beyond.transform().position().z, 8, 1e-4f);

    // Even a knock leaves it where the bar put it.
    engine().CreateObject("Knocker").AddComponent<Knocker>().item = before;
    Frames(10, kFrame);
    EXPECT_NEAR(glm::distance(before.transform().position(), glm::vec3(0, 1, 4)), 0, 1e-4f);
    EXPECT_TRUE(Hidden(before));

    // Back in play, the same items are drawn, hit and pulled back onto the wall they had passed.
    before.parked = false;
    beyond.parked = false;
    // The knock left this body unfrozen. Frozen again, it stays at z = 4 for the ray to find.
    before.rb->SetFrozen(true);
    Frames(3, kFrame);
    EXPECT_TRUE(Drawn(before));
    EXPECT_TRUE(hitByTap(before));
    EXPECT_NEAR(beyond.transform().position().z, 6, 1e-4f);
}

TEST_F(EquipmentVisibilityTest, NoHolderOutlivesItsItemNorAnItemItsHolder) {
    struct Case {
        const char* what;
        bool destroyHolder;
        bool anchored;
    };
    for (const Case& c : {Case{"the item goes", false, true}, Case{"its holder goes", true, true},
                          Case{"an unanchored item goes", false, false}}) {
        SCOPED_TRACE(c.what);
        Equipment& item = Spawn("EMF", {0, 1, 2});
        ASSERT_TRUE(item.myAnchor);
        if (!c.anchored) {
            item.RemoveAnchor();
        }
        Frames(1);
        // The unanchored case never destroys the holder, so the empty anchor is not dereferenced.
        // Afterwards the item reference is dead, which is why the checks count objects by name;
        // the leftover spawn point is called EMFSpawn and does not match EMF.
        engine().Destroy(c.destroyHolder ? *item.myAnchor : item.gameObject());
        Frames(1);
        EXPECT_EQ(Count("EMF"), 0u);
        EXPECT_EQ(Count("Holder"), 0u);
    }
}

}  // namespace
}  // namespace wispdeck::testing
