/*
 * Moves tagged trigger beams in and out of handprints and checks what the hub and the prints make
 * of it. Items start far above the prints and are moved by their body, which carries the beam
 * along. Checks follow after a few frames of fixed length, because overlaps and fading are worked
 * out as frames run. The last test turns to rays and shows which of them areas and prints let
 * through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scene/Equipment.h"
#include "scene/GhostInteraction.h"
#include "scene/Handprint.h"
#include "scene/Waypoint.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

// Prints on a wall facing +z, and items whose beam is a child trigger of their body, tagged "Equipment"
// on "Ignore Raycast" as the UV light's beam is; the item's Equipment sits on the body.
class HandprintUv : public GhostEffectsWorld {
protected:
    kiln::Ref<Handprint> Print(glm::vec3 at) {
        return Must(Make(GhostEffectTemplates::kHandprint, at).GetComponent<Handprint>());
    }

    kiln::Ref<kiln::GameObject> Item(const char* name, bool uv) {
        kiln::GameObject& body = engine().CreateObject(name);
        body.transform().SetPosition(kAway);
        // Without gravity an item stays exactly where a step puts it, however many frames run in
        // between.
        body.AddComponent<kiln::Rigidbody>().SetUseGravity(false);
        // Both kinds of item are built alike, beam included, so this flag is the one thing that
        // can make their results differ.
        body.AddComponent<Equipment>().uv = uv;
        kiln::GameObject& beam = engine().CreateObject("Beam");
        beam.SetTag("Equipment");
        beam.SetLayer(kiln::LayerTable::kIgnoreRaycast);
        beam.transform().SetParent(&body.transform(), false);
        auto& volume = beam.AddComponent<kiln::SphereCollider>();
        volume.SetRadius(0.05f);
        volume.SetTrigger(true);
        return body;
    }

    static constexpr glm::vec3 kAway{0, 20, 0};
};

TEST_F(HandprintUv, TheHubRevealsAHandprintExactlyWhileSomeUvLightIsInsideSomePrint) {
    // The hub's count is of lit prints, not of lights: two UV lights in the first print still give
    // 1, and one in each print gives 2.
    const kiln::Ref<Handprint> first = Print({0, 0, 0});
    const kiln::Ref<Handprint> second = Print({3, 0, 0});
    const kiln::Ref<kiln::GameObject> uvA = Item("UV A", true);
    const kiln::Ref<kiln::GameObject> uvB = Item("UV B", true);
    const kiln::Ref<kiln::GameObject> plain = Item("EMF", false);
    const glm::vec3 atFirst{0, 0, 0.15f};
    const glm::vec3 atSecond{3, 0, 0.15f};
    auto move = [](const kiln::Ref<kiln::GameObject>& item, glm::vec3 to) {
        item->transform().SetPosition(to);
    };
    // The beam is the body's first child, and switching its collider off leaves the item itself
    // active and in place.
    auto beam = [](const kiln::Ref<kiln::GameObject>& item) {
        return item->transform().GetChild(0).GetComponent<kiln::SphereCollider>();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool revealing;
        int lit;
    };
    // The steps build on each other, so their order matters. For example, uvA is still in the
    // first print when uvB lights the second, which makes 2; destroying the first print leaves 1,
    // and destroying uvB then leaves 0. Leaving, deactivating, disabling the beam and destroying
    // either side must each take a light off the count.
    const Step steps[] = {
        {"a non-UV item enters", [&] { move(plain, atFirst); }, false, 0},
        {"a UV light enters", [&] { move(uvA, atFirst); }, true, 1},
        {"the UV light leaves the item inside", [&] { move(uvA, kAway); }, false, 0},
        {"two UV lights enter",
         [&] {
             move(uvA, atFirst);
             move(uvB, atFirst);
         },
         true, 1},
        {"one of them leaves", [&] { move(uvB, kAway); }, true, 1},
        {"the other is deactivated inside", [&] { uvA->SetActive(false); }, false, 0},
        {"it is active again inside", [&] { uvA->SetActive(true); }, true, 1},
        {"its beam is switched off inside", [&] { beam(uvA)->SetEnabled(false); }, false, 0},
        {"and on again", [&] { beam(uvA)->SetEnabled(true); }, true, 1},
        {"a second print lights up", [&] { move(uvB, atSecond); }, true, 2},
        {"the first, lit, print is destroyed", [&] { engine().Destroy(first->gameObject()); }, true, 1},
        {"the light in the second is destroyed inside", [&] { engine().Destroy(*uvB); }, false, 0},
    };
    Frames(2, 0.02f);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Several frames pass before the hub is read, so that the physics has time to notice the
        // change and the print to report it.
        Frames(3, 0.02f);
        EXPECT_EQ(hub().revealingHandprint, step.revealing);
        EXPECT_EQ(hub().litHandprints, step.lit);
    }
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    // At a fade of 5 x 0.02 = 0.1 a frame, ten frames take even a fully shown print down to 0.
    Frames(10, 0.02f);
    EXPECT_EQ(second->alpha(), 0) << "dark again once its light went";
}

TEST_F(HandprintUv, AUvLightInsideBringsThePrintUpAgainstItsFade) {
    const kiln::Ref<Handprint> print = Print({0, 0, 0});
    const kiln::Ref<kiln::GameObject> uv = Item("UV", true);
    const kiln::Ref<kiln::GameObject> plain = Item("EMF", false);
    // The plain item stays inside the print for the whole test, so it must neither bring the print
    // up now nor keep it lit after the UV light has gone.
    plain->transform().SetPosition({0, 0, 0.15f});
    Frames(10, 0.02f);
    EXPECT_EQ(print->alpha(), 0) << "a non-UV item shows nothing";
    uv->transform().SetPosition({0, 0, 0.15f});
    Frames(10, 0.02f);
    // Each step adds 10 x 0.02 up to full and each frame fades 5 x 0.02 after it: the frame draws 0.9.
    EXPECT_NEAR(print->alpha(), 0.9f, 1e-5f);
    EXPECT_TRUE(print->detection->activeSelf());
    uv->transform().SetPosition({0, 20, 0});
    // Fading from 0.9 at 0.1 a frame needs nine frames; twelve leave some to spare for the exit to
    // be noticed.
    Frames(12, 0.02f);
    EXPECT_EQ(print->alpha(), 0);
    EXPECT_FALSE(print->detection->activeSelf());
}

// Taps and the graph's probes cast with the default mask: they pass an area and a print, while a ray
// that asks for the areas' layer meets the area's volume at its scaled size.
TEST_F(HandprintUv, DefaultRaysPassAreasAndPrintsAndTheAreaVolumeGrowsWithItsScale) {
    hub().waypoints.emplace_back(engine().CreateObject("Node").AddComponent<Waypoint>());  // a life of 2 s
    GhostInteraction& area =
        Must(Make(GhostEffectTemplates::kArea, {0, 0, 10}).GetComponent<GhostInteraction>());
    // The print stands behind the area on the same line, so the default ray below has to pass both
    // to hit nothing within 100.
    Make(GhostEffectTemplates::kHandprint, {0, 0, 20});
    Frames(2, 0.02f);
    kiln::PhysicsWorld& physics = Must(engine().FindService<kiln::PhysicsWorld>());
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100));
    kiln::RaycastHit hit;
    ASSERT_TRUE(
        physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, engine().layers().GetMask({"GhostInteraction"}), &hit));
    EXPECT_EQ(hit.gameObject, &area.gameObject());
    // The volume's radius is half the object's scale: at a scale of 3 it is 1.5, and the ray from
    // the origin meets the area centred at z = 10 after 8.5.
    const float radius = 0.5f * area.transform().localScale().x;
    EXPECT_GE(radius, 1.5f);
    EXPECT_NEAR(hit.distance, 10 - radius, 1e-3f);
}

}  // namespace
}  // namespace wispdeck::testing
