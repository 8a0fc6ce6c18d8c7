/*
 * Checks what items do when their colliders meet something: a ghost area passes its levels to an
 * item, a held flame lights candles, and a restless area writes on a clipboard's page. The fixture
 * puts items down frozen, or in a hand that is moved by moving the camera, and then runs frames so
 * that physics can report the contacts. Ghost levels and random draws are fixed by the test, so
 * each outcome follows from known numbers. Several tests carry state from one step to the next, so
 * the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "scene/Equipment.h"
#include "scene/GhostInteraction.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/EquipmentHandlingTest.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr glm::vec3 kAreaAt{0, 1, 3};
constexpr glm::vec3 kOutside{0, 1, 8};

// A real ghost area whose own levels the test holds still: its component is off, so it neither rolls its
// levels nor grows, and its trigger still takes part in physics.
class EquipmentContactTest : public EquipmentHandlingWorld {
protected:
    GhostInteraction& Area(float emf, float wind, float motion) {
        GhostInteraction& area =
            Must(Make(GhostEffectTemplates::kArea, kAreaAt).GetComponent<GhostInteraction>());
        // Disabled before the levels are written, so that the component's own update cannot change
        // them afterwards.
        area.SetEnabled(false);
        area.emfAmount = emf;
        area.windAmount = wind;
        area.motionAmount = motion;
        return area;
    }

    // Standing still where it is put, as a placed item does.
    Equipment& Placed(std::string_view name, glm::vec3 at) {
        Equipment& item = Spawn(name, at);
        Release(item, at);
        // Frozen last, so the body neither falls nor drifts away from `at` while the frames run.
        item.rb->SetFrozen(true);
        return item;
    }

    // The item in the hand, as a pick-up leaves it; `at` is where the hand then stands.
    void Hold(Equipment& item) {
        // The anchor goes first, then the item takes the hand's pose exactly. This does not move
        // the hand; HandTo does that, and the item follows as its child.
        item.RemoveAnchor();
        item.transform().SetParent(&hub().itemHolder->transform(), false);
        item.transform().SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
        item.pickedUp = true;
        hub().heldEquipment = item;
    }

    // Empties the hand and detaches the item before placing it, so the position given is a world
    // one. pickedUp stays true.
    void Drop(Equipment& item, glm::vec3 at) {
        hub().heldEquipment = nullptr;
        item.transform().SetParent(nullptr, true);
        item.transform().SetPosition(at);
    }

    // Moves the player so that the hand stands at `at`.
    void HandTo(glm::vec3 at) {
        // Subtracting the holder's local offset puts the hand, not the camera, at `at`. This holds
        // while the camera is unrotated and unscaled with the holder directly beneath it. The
        // frames after it let physics notice the new contact.
        camera().transform().SetPosition(at - hub().itemHolder->transform().localPosition());
        Frames(3, kFrame);
    }

    // The page's text: the template's own, or one the test gives it.
    kiln::TextMesh& Page(Equipment& clipboard) {
        // Text is made only if the item has none, so a second call returns the same page instead
        // of stacking another.
        if (!clipboard.inkWriting) {
            kiln::GameObject& text = engine().CreateObject("Writing");
            text.transform().SetParent(&clipboard.transform(), false);
            clipboard.inkWriting = text.AddComponent<kiln::TextMesh>();
        }
        return *clipboard.inkWriting;
    }
};

TEST_F(EquipmentContactTest, AnItemReadsTheAreaItStandsInAndItsLevelsFallBySecondsOnceItLeaves) {
    GhostInteraction& area = Area(8, 4, 6);
    Equipment& item = Placed("EMF", kAreaAt);
    Frames(30, kFrame);
    // Copied at each physics step, read after at most two frames' fall.
    EXPECT_NEAR(item.emfAmount, 8, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(item.windAmount, 4, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(item.motionAmount, 6, 2 * kFrame + 1e-4f);
    EXPECT_EQ(item.lastGhostScript, kiln::Ref<GhostInteraction>(area));

    item.transform().SetPosition(kOutside);
    // 180 frames are 3 s, and levels fall by 1 a second: 8 to 5, 4 to 1 and 6 to 3. The 0.04
    // allowance covers a little more than two frames' fall.
    Frames(180, kFrame);
    // Within a frame and a physics step of leaving.
    EXPECT_NEAR(item.emfAmount, 5, 0.04f);
    EXPECT_NEAR(item.windAmount, 1, 0.04f);
    EXPECT_NEAR(item.motionAmount, 3, 0.04f);
    // Another 5 s would take the wind level from about 1 to about -4, so the exact zeros also show
    // that levels stop at 0.
    Frames(300, kFrame);
    EXPECT_EQ(item.emfAmount, 0);
    EXPECT_EQ(item.windAmount, 0);
    EXPECT_EQ(item.motionAmount, 0);
    // The last area is remembered even after the item has left it and its levels have run out.
    EXPECT_EQ(item.lastGhostScript, kiln::Ref<GhostInteraction>(area));
}

TEST_F(EquipmentContactTest, OnlyAnUntaggedVolumeOrOneWithoutAnAreaLeavesTheLevelsAlone) {
    // Each volume lacks one half of what is needed. This one has the component and real levels but
    // the wrong tag; the bare sphere below has the tag and layer but no GhostInteraction
    // component.
    GhostInteraction& area = Area(8, 4, 6);
    area.gameObject().SetTag("Untagged");
    kiln::GameObject& bare = engine().CreateObject("GhostInteraction");
    bare.SetTag("GhostInteraction");
    bare.SetLayer(GameLayers::kGhostInteraction);
    bare.transform().SetPosition({3, 1, 3});
    auto& volume = bare.AddComponent<kiln::SphereCollider>();
    volume.SetRadius(0.5f);
    volume.SetTrigger(true);
    Equipment& inUntagged = Placed("EMF", kAreaAt);
    Equipment& inBare = Placed("Compass", {3, 1, 3});
    Frames(30, kFrame);
    for (const Equipment* item : {&inUntagged, &inBare}) {
        EXPECT_EQ(item->emfAmount, 0);
        EXPECT_FALSE(item->lastGhostScript);
    }
}

TEST_F(EquipmentContactTest, AHeldFlameLightsACandleOnceAndItCountsOnce) {
    Equipment& lighter = Spawn("Lighter", {-2, 0.8f, 1});
    Equipment& first = Placed("Candle", {0.5f, 1, 2});
    Equipment& second = Placed("Candle", {-0.5f, 1, 2});
    Equipment& third = Placed("Candle", {1.5f, 1, 2});
    const glm::vec3 away{0, 1.5f, -2};
    // One move in a running sequence, followed by the state expected of all three candles and the
    // hub's count. Candles stay lit between steps, so the steps cannot be reordered or run alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool lit[3];
        int count;
    };
    const Step steps[] = {
        {"the lighter lies beside the second candle",
         [&] {
             // Picked up but not in the hand: heldEquipment is still empty, so touching the candle
             // lights nothing.
             lighter.pickedUp = true;
             lighter.transform().SetPosition(second.transform().position());
             Frames(3, kFrame);
         },
         {false, false, false},
         0},
        {"the held lighter touches the first candle",
         [&] {
             Hold(lighter);
             HandTo(first.transform().position());
         },
         {true, false, false},
         1},
        {"it leaves and touches it again",
         [&] {
             // Going away first ends the contact, so the return is a fresh touch. The candle is
             // already lit and the count must stay at 1.
             HandTo(away);
             HandTo(first.transform().position());
         },
         {true, false, false},
         1},
        {"the held unlit third candle touches the second",
         [&] {
             // The items are swapped with the hand away from the candles, so that the swap itself
             // causes no contact.
             HandTo(away);
             Drop(lighter, {-2, 0.8f, 1});
             // Being held is not enough either: a candle without a flame passes nothing on.
             Hold(third);
             HandTo(second.transform().position());
         },
         {true, false, false},
         1},
        {"the held lit first candle touches the second",
         [&] {
             HandTo(away);
             Drop(third, {1.5f, 1, 2});
             // The first candle was lit by the lighter in the second step, so here a candle serves
             // as the flame and the count goes to 2.
             Hold(first);
             HandTo(second.transform().position());
         },
         {true, true, false},
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(first.flameLit, step.lit[0]);
        EXPECT_EQ(second.flameLit, step.lit[1]);
        EXPECT_EQ(third.flameLit, step.lit[2]);
        EXPECT_EQ(hub().totalLitCandles, step.count);
    }
}

// The draw is an integer in [0, 1000): below 2 the page reads "MURDER".
TEST_F(EquipmentContactTest, ARestlessAreaWritesOnAnEmptyPageWhenItsDrawComesUnderTwo) {
    struct Case {
        float motion;
        std::string before;
        std::uint32_t draw;
        std::string after;
    };
    // Draws wrap at 1000, so 1001 counts as 1 and writes, while 2 just misses. Motion has to be
    // above 5: exactly 5 fails even with draw 0, and 5.5 passes. A page that already has text
    // keeps it.
    const Case cases[] = {
        {6, "", 1, "MURDER"}, {6, "", 1001, "MURDER"}, {6, "", 2, ""},          {6, "", 999, ""},
        {5, "", 0, ""},       {10, "BOO", 0, "BOO"},   {5.5f, "", 0, "MURDER"},
    };
    GhostInteraction& area = Area(0, 0, 0);
    Equipment& clipboard = Placed("Clipboard", kOutside);
    kiln::TextMesh& page = Page(clipboard);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "motion " << c.motion << ", page \"" << c.before << "\", draw " << c.draw);
        // Taken out of the area for two frames before the next case is set up, so that its motion,
        // text and draw are all in place before the clipboard goes back in.
        clipboard.transform().SetPosition(kOutside);
        Frames(2, kFrame);
        area.motionAmount = c.motion;
        page.SetText(c.before);
        engine().random().SetSource(std::make_unique<kiln::ScriptedRandomSource>(std::vector{c.draw}));
        clipboard.transform().SetPosition(kAreaAt);
        Frames(60, kFrame);
        EXPECT_EQ(page.text(), c.after);
    }
    // Another kind with a text of its own stays blank.
    Equipment& emf = Placed("EMF", kAreaAt);
    kiln::TextMesh& other = Page(emf);
    // Motion 8 and draw 0 would write on an empty clipboard, so the blank text here is down to the
    // kind of item.
    area.motionAmount = 8;
    engine().random().SetSource(std::make_unique<kiln::ScriptedRandomSource>(std::vector<std::uint32_t>{0}));
    Frames(60, kFrame);
    EXPECT_EQ(other.text(), "");
}

}  // namespace
}  // namespace wispdeck::testing
