/*
 * Checks what the items read from ghost areas, the ghost and scanned surfaces, and how they show
 * it in lights, sounds, needles, rods, writing and popups. A test usually places an area with
 * fixed levels and an item on the same spot, replaces the engine's random source with chosen
 * draws, and steps frames of exactly 1/64 s. The results are then exact enough to compare with
 * worked numbers. Several readings come from checks ten seconds apart, so the tests run up to just
 * before or just past such a moment. Items share the hub, so state such as the held item or the
 * count of lit candles is set there by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Tutorial.h"
#include "scene/Equipment.h"
#include "scene/Flame.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scenes/DeskTemplates.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/SoundTemplates.h"
#include "state/Location.h"
#include "state/SaveManager.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

// A power of two, so that levels, decay and noise add up without rounding.
constexpr float kFrame = 1.0f / 64.0f;

// The raw draw whose value() is exactly 0 or 1, and the one an integer range below 30 turns into `r`.
constexpr std::uint32_t kLowest = 0;
constexpr std::uint32_t kHighest = 0xFFFFFFFFu;
std::uint32_t IntDraw(int r) {
    return static_cast<std::uint32_t>(r);
}

// Writes down every reseed and draws nothing but zeros.
class SeedRecorder : public kiln::RandomSource {
public:
    // Keeps a reference, not a copy, because the recorder itself moves into the engine while the
    // test goes on reading the vector.
    explicit SeedRecorder(std::vector<std::uint32_t>& seeds) : seeds_(seeds) {}
    std::uint32_t Next() override { return 0; }
    void Seed(std::uint32_t seed) override { seeds_.push_back(seed); }

private:
    std::vector<std::uint32_t>& seeds_;
};

// Ghost areas and items from their real templates, the areas holding the levels the test gives them, and a
// hub holding the popup, the location and a save whose sound setting the test picks.
class EquipmentReadings : public GhostEffectsWorld {
protected:
    EquipmentReadings() {
        // The fixed step gets the length of a frame, so that values counted in either come out as
        // the same exact binary fractions.
        engine().time().SetFixedDeltaTime(kFrame);
        // Nothing here is looked at on screen, and the tests run many seconds of frames.
        engine().screen().SetSize(54, 120);
        engine().Install(
            std::make_unique<kiln::AudioMixer>(engine(), std::make_unique<kiln::NullAudioOutput>()));
        kiln::GameObject& banner = engine().CreateObject("Notifications");
        auto& popup = banner.AddComponent<NotificationsOverlay>();
        popup.popupText = engine().CreateUiObject("Popup text").AddComponent<kiln::ui::Text>();
        hub().popupScript = popup;
        // The manager never wakes: only its settings are read.
        kiln::GameObject& manager = engine().CreateObject("Fixture manager");
        // The order matters: the object is inactive before SaveManager is added, and that is what
        // keeps it from waking.
        manager.SetActive(false);
        save_ = manager.AddComponent<SaveManager>();
        hub().saveScript = save_;
        auto& location = engine().CreateObject("Fixture location").AddComponent<Location>();
        // Disabled, so the directions a test writes into it are not changed by its own updates.
        location.SetEnabled(false);
        hub().locationScript = location;
        auto& resources = engine().GetService<kiln::Resources>();
        resources.SetContentFolder(kiln::ContentFolder::BuiltIn());
        kiln::RegisterWavLoader(resources);
        RegisterSoundTemplates(engine());
        RegisterDeskTemplates(engine());
    }

    // Hides the base version of the same name, so a test in this class cannot run frames of
    // another length by mistake.
    void Frames(int count) { GhostEffectsWorld::Frames(count, kFrame); }
    // Rounds to the nearest whole frame: 0.15 s is 9.6 frames and runs 10, 0.2 s is 12.8 and runs
    // 13, while 9.5 s is exactly 608.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void Script(std::vector<std::uint32_t> draws) {
        engine().random().SetSource(std::make_unique<kiln::ScriptedRandomSource>(std::move(draws)));
    }

    // An area that keeps the levels it is given: its own level seeds stay out of the way.
    GhostInteraction& Area(glm::vec3 at, float emf, float wind, float motion) {
        GhostInteraction& area = Must(Make(GhostEffectTemplates::kArea, at).GetComponent<GhostInteraction>());
        area.SetEnabled(false);
        area.emfAmount = emf;
        area.windAmount = wind;
        area.motionAmount = motion;
        return area;
    }

    // An item from its real template, standing where the desk would have made it.
    Equipment& Item(std::string_view name, glm::vec3 at) {
        // No frame is run here, so a test can still set fields or script the draws before the
        // item's first update.
        return Must(Make(name, at).GetComponent<Equipment>());
    }

    static kiln::Color LightColor(const kiln::Ref<kiln::Drawable>& light) {
        auto* mesh = dynamic_cast<kiln::MeshRenderer*>(light.get());
        return Must(mesh).material()->color();
    }

    // A scanned surface: a thin slab the AR layer would give, centred at `at`.
    void Surface(glm::vec3 at, glm::vec3 size) {
        kiln::GameObject& slab = engine().CreateObject("Fixture surface");
        slab.SetTag("ARMesh");
        slab.SetLayer(engine().layers().NameToLayer("ARMesh"));
        slab.transform().SetPosition(at);
        slab.AddComponent<kiln::BoxCollider>().SetSize(size);
    }

    // A ghost's body as rays see it, without the ghost's own behaviour.
    kiln::GameObject& GhostBody(glm::vec3 feet) {
        kiln::GameObject& ghost = engine().CreateObject("Fixture ghost");
        ghost.SetTag("GhostEntity");
        ghost.SetLayer(engine().layers().NameToLayer("GhostEntity"));
        ghost.transform().SetPosition(feet);
        auto& volume = ghost.AddComponent<kiln::BoxCollider>();
        volume.SetSize({0.6f, 1.8f, 0.5f});
        // Half the height of 1.8, so the box starts at the object's position and `feet` is really
        // its lowest point.
        volume.SetCenter({0, 0.9f, 0});
        volume.SetTrigger(true);
        return ghost;
    }

    SaveManager& save() { return *save_; }
    Location& location() { return *hub().locationScript; }
    NotificationsOverlay& popup() { return *hub().popupScript; }

private:
    kiln::Ref<SaveManager> save_;
};

// On whole multiples of 5 the noise field is exactly one half, so a reader there reads its area's level,
// less one frame's decay, plus the draw's jitter plus 2.
TEST_F(EquipmentReadings, TheBeepRoundsHalvesToEvenForItsPitchAndVolume) {
    struct Case {
        float level;  // what the reader reads
        bool playing;
        float pitch;
        float volume;
    };
    GhostInteraction& area = Area({0, 0, 10}, 0, 0, 0);
    Equipment& reader = Item("EMF", {0, 0, 10});
    kiln::AudioSource& beep = *reader.myAudio;
    // 4.5 rounds to 4, 5.5 to 6 and 14.5 to 14, and the volumes are a thousandth for each step
    // above 4: 0, 0.002 and 0.010. Rounding halves up would give 0.001 for the first and 0.011 for
    // the third. The 3.99 would also round to 4 but stays silent, so the choice to play looks at
    // the unrounded level.
    for (const Case& c : {Case{4.5f, true, 1, 0}, Case{5.5f, true, 2, 0.002f}, Case{14.5f, true, 2, 0.010f},
                          Case{3.99f, false, 0, 0}}) {
        SCOPED_TRACE(c.level);
        // A jitter of +0.5 for the highest level, -0.5 for the others.
        const bool high = c.level > 10;
        Script({high ? kHighest : kLowest});
        // Works back from the reading wanted. For 4.5 the area gets 3 + 1/64: the frame's decay
        // takes the 1/64, then -0.5 and +2 make 4.5. For 14.5 it gets 12 + 1/64, and +0.5 and +2
        // make 14.5.
        area.emfAmount = c.level - (high ? 2.5f : 1.5f) + kFrame;
        Frames(3);
        EXPECT_FLOAT_EQ(reader.emfLightsOn, c.level);
        EXPECT_EQ(beep.isPlaying(), c.playing);
        if (c.playing) {
            EXPECT_FLOAT_EQ(beep.pitch(), c.pitch);
            EXPECT_NEAR(beep.volume(), c.volume, 1e-7f);
        }
    }
    // With sounds off the beep never starts, though the reading still climbs.
    save().settingData.sounds = false;
    Script({kLowest});
    area.emfAmount = 5.5f - 1.5f + kFrame;
    Frames(3);
    EXPECT_FLOAT_EQ(reader.emfLightsOn, 5.5f);
    EXPECT_FALSE(beep.isPlaying());
}

TEST_F(EquipmentReadings, TheReaderReseedsWithTheWholeSecondsOfPlayTime) {
    std::vector<std::uint32_t> seeds;
    Item("EMF", {0, 0, 0});
    // Lets the reader have its first frame on the ordinary source; recording starts with the
    // second.
    Frames(1);
    engine().random().SetSource(std::make_unique<SeedRecorder>(seeds));
    Seconds(2.5f);
    ASSERT_FALSE(seeds.empty());
    EXPECT_EQ(seeds.front(), 0u);
    EXPECT_EQ(seeds.back(), 2u);
    // There is one reseed a frame, and play time stays within its second whole second for 64
    // frames of 1/64 s. The run of 160 frames ends a little past 2.5 s, which is why the last seed
    // is 2.
    EXPECT_EQ(std::count(seeds.begin(), seeds.end(), 1u), 64);
}

TEST_F(EquipmentReadings, LightsShowTheLevelOneFrameLateAndTheTopLightKeepsTheMarker) {
    struct Case {
        float level;
        int lit;
        bool marker;
    };
    GhostInteraction& area = Area({0, 0, 10}, 0, 0, 0);
    Equipment& reader = Item("EMF", {0, 0, 10});
    // Lights and colours are kept in the same order, so one index finds both a light and the
    // colour it should have.
    const kiln::Ref<kiln::Drawable> lights[] = {reader.emf1Render, reader.emf2Render, reader.emf3Render,
                                                reader.emf4Render, reader.emf5Render};
    const kiln::Color colors[] = {reader.emf1Color, reader.emf2Color, reader.emf3Color, reader.emf4Color,
                                  reader.emf5Color};
    Script({kLowest});
    // Level 12 reaches beyond the five lights; 5.5 shows 5.48 on the next frame, 5 would show 4.98.
    for (const Case& c : {Case{12, 5, true}, Case{5.5f, 5, true}, Case{5, 4, false}, Case{1.5f, 1, false}}) {
        SCOPED_TRACE(c.level);
        area.emfAmount = c.level - 1.5f + kFrame;
        // Also long enough for the marker from the row before to go out: 5.5 lights it, and the
        // row for 5 has to end with it off.
        Seconds(2);
        EXPECT_FLOAT_EQ(reader.emfLightsOn, c.level);
        for (int i = 0; i < 5; ++i) {
            const kiln::Color shown = LightColor(lights[i]);
            // A light that is off still has a colour, its own one darkened by 0.9, so both states
            // can be compared exactly.
            const kiln::Color expected = i < c.lit ? colors[i] : Equipment::GetDarkerColor(colors[i], 0.9f);
            EXPECT_EQ(shown, expected) << "light " << i + 1;
        }
        EXPECT_EQ(reader.toolLit->activeSelf(), c.marker);
    }
}

TEST_F(EquipmentReadings, WindBlowsOutALitCandleAtAChanceOfItsLevelInThirtyAndNearTheGhostItAppears) {
    struct Case {
        bool lit;
        float wind;
        int draw;
        float ghostDistance;
        bool out;
        bool appears;
    };
    // The flame goes out when the draw, from 0 to 29, is below the wind level: 9 is below 10, but
    // 10 is not. A level of 0.5 still leaves a chance at a draw of 0, while a level of 0 leaves
    // none. The ghost appears at 1.5 m but not at 2.5 m, and not without a flame going out.
    const Case cases[] = {
        {true, 0, 0, 1.5f, false, false},    {true, 10, 9, 1.5f, true, true},
        {true, 10, 10, 1.5f, false, false},  {true, 0.5f, 0, 2.5f, true, false},
        {true, 0.5f, 1, 1.5f, false, false}, {false, 10, 0, 1.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wind << " against " << c.draw << " at " << c.ghostDistance);
        const glm::vec3 at(20, 0, 20);
        GhostInteraction& area = Area(at, 0, c.wind, 0);
        Equipment& candle = Item("Candle", at);
        kiln::GameObject& ghost = engine().CreateObject("Fixture ghost");
        ghost.transform().SetPosition(at + glm::vec3(0, c.ghostDistance, 0));
        auto& live = ghost.AddComponent<GhostEntity>();
        // With its own behaviour off, the ghost's `gone` flag changes just through the candle.
        live.SetEnabled(false);
        live.gone = true;
        hub().ghostScript = live;
        candle.flameLit = c.lit;
        // The flame is lit by writing the flag, which does not raise the hub's count, so the two
        // are set to agree here. Otherwise the count checked below would not match.
        hub().totalLitCandles = c.lit ? 1 : 0;
        Script({IntDraw(c.draw)});
        // The first check comes on the first frame, before the area's levels arrive; the next ten seconds on.
        Frames(1);
        ASSERT_EQ(candle.flameLit, c.lit);
        Seconds(10);
        EXPECT_EQ(candle.flameLit, c.lit && !c.out);
        EXPECT_EQ(hub().totalLitCandles, c.lit && !c.out ? 1 : 0);
        EXPECT_EQ(candle.timeToKeepLit > 0, c.out);
        EXPECT_EQ(live.gone, !c.appears);
        // The cases share one spot, so the area, candle and ghost of this one have to be gone
        // before the next are made. A candle still burning also hands back its count here.
        engine().Destroy(area.gameObject());
        engine().Destroy(candle.gameObject());
        engine().Destroy(ghost);
        Frames(1);
    }
}

TEST_F(EquipmentReadings, ABellRingsWithMotionAndShowsItsReadingEvenWithSoundsOff) {
    for (const bool sounds : {true, false}) {
        SCOPED_TRACE(sounds);
        save().settingData.sounds = sounds;
        // The first bell is left standing, so the second goes ten metres further on, with an area
        // of its own.
        const glm::vec3 at(0, 0, 5 + (sounds ? 0 : 10));
        GhostInteraction& area = Area(at, 0, 0, 10);
        Equipment& bell = Item("Bell", at);
        kiln::AudioSource& ring = *bell.myAudio;
        // A draw of 9 is below the motion level of 10, so the next check rings the bell.
        Script({IntDraw(9)});
        Frames(1);
        EXPECT_FALSE(ring.isPlaying());
        Seconds(10);
        // The reading counts as shown for a second, which a capture looks for.
        EXPECT_FLOAT_EQ(bell.timeToKeepLit, 1);
        EXPECT_EQ(ring.isPlaying(), sounds);
        engine().Destroy(area.gameObject());
    }
}

// Each scanned surface between the player and the bell takes 0.3 off its volume; one behind it counts not.
TEST_F(EquipmentReadings, ScannedSurfacesBetweenThePlayerAndTheBellMuffleIt) {
    // The player's camera is at the origin, so surfaces with z between 0 and 6 lie in between.
    // They stay from step to step and add up.
    Equipment& bell = Item("Bell", {0, 0, 6});
    kiln::AudioSource& ring = *bell.myAudio;
    Frames(1);
    EXPECT_FLOAT_EQ(ring.volume(), 1);
    Surface({0, 0, 8}, {4, 4, 0.05f});
    Frames(1);
    EXPECT_FLOAT_EQ(ring.volume(), 1);
    Surface({0, 0, 2}, {4, 4, 0.05f});
    Surface({0, 0, 4}, {4, 4, 0.05f});
    Frames(1);
    // Two surfaces in between: 1 - 2 * 0.3 = 0.4. The one at z = 8 still takes nothing off.
    EXPECT_NEAR(ring.volume(), 0.4f, 1e-6f);
    for (float z : {1.0f, 3.0f, 5.0f}) {
        Surface({0, 0, z}, {4, 4, 0.05f});
    }
    Frames(1);
    // Five surfaces would come to 1 - 1.5 = -0.5; the volume stops at 0.
    EXPECT_EQ(ring.volume(), 0);
}

TEST_F(EquipmentReadings, TheCompassSettlesTowardNorthAndAtACheckSwingsTowardTheArea) {
    location().cameraDirection = 30;
    location().trueNorthDirection = 90;
    Equipment& compass = Item("Compass", {0, 0, 0});
    kiln::GameObject& needle = compass.compassNeedle->gameObject();
    Seconds(8);
    // North comes out at 30 - 90 = -60 degrees. Euler angles may report the same direction as 300,
    // so the check takes the shortest difference between the angles.
    EXPECT_NEAR(kiln::DeltaAngle(needle.transform().eulerAngles().y, -60), 0, 0.5f);
    EXPECT_NEAR(needle.transform().eulerAngles().x, 0, 1e-3f);

    // The compass stands at the edge of an area due east; the next check turns the needle there.
    Script({IntDraw(0)});
    // Offset along +x, which is a yaw of 90 degrees, well away from the -60 where the needle
    // rests.
    Area({0.3f, 0, 0}, 10, 0, 0);
    float nearestToEast = 180;
    bool lit = false;
    // Looks at each frame because the swing is brief and the needle then drifts back; a single
    // look at the end could miss both it and the marker. The range is one ten-second interval and
    // two frames, so a check falls inside it.
    for (int i = 0; i < static_cast<int>(10 / kFrame) + 2; ++i) {
        Frames(1);
        lit = lit || compass.timeToKeepLit > 0;
        nearestToEast =
            std::min(nearestToEast, std::abs(kiln::DeltaAngle(needle.transform().eulerAngles().y, 90)));
    }
    EXPECT_LT(nearestToEast, 6);
    EXPECT_TRUE(lit);
    Seconds(8);
    EXPECT_NEAR(kiln::DeltaAngle(needle.transform().eulerAngles().y, -60), 0, 0.5f);
}

TEST_F(EquipmentReadings, TheMotionSensorSeesTheGhostOnlyWithNoScannedSurfaceBetweenAndRestsTenSeconds) {
    for (const bool ceiling : {true, false}) {
        SCOPED_TRACE(ceiling);
        // The second sensor stands ten metres away, since the ceiling of the first pass stays in
        // place; it spans x from -1 to 1.
        const glm::vec3 at(ceiling ? 0.0f : 10.0f, 0, 0);
        if (ceiling) {
            Surface(at + glm::vec3(0, 3, 0), {2, 0.05f, 2});
        }
        Equipment& sensor = Item("Motion", at);
        // The body starts 10 m above the sensor and the ceiling is at 3 m, so the surface lies
        // between them.
        GhostBody(at + glm::vec3(0, 10, 0));
        popup().popupText->SetText("");
        Frames(2);
        if (ceiling) {
            EXPECT_EQ(popup().popupText->text(), "");
            EXPECT_LE(sensor.cooldown, 0);
            EXPECT_LE(sensor.timeToKeepLit, 0);
            continue;
        }
        EXPECT_EQ(popup().popupText->text(), "Sensor has detected motion");
        EXPECT_GT(sensor.timeToKeepLit, 0);
        // The text of a second detection would be the same as the first, so it is cleared to make
        // a new one show.
        popup().popupText->SetText("");
        Seconds(9.5f);
        EXPECT_EQ(popup().popupText->text(), "");
        // 9.5 s and 1 s together pass the ten seconds of rest, after which the ghost, still
        // overhead, is reported again.
        Seconds(1);
        EXPECT_EQ(popup().popupText->text(), "Sensor has detected motion");
    }
}

TEST_F(EquipmentReadings, HeldRodsCrossAtTheFirstLookAtANearAreaAndNeverFindAFarOne) {
    struct Case {
        std::uint32_t draw;  // the wait it makes: 5 s for the lowest, 50 s for the highest
        float wait;
        float distance;
        bool crosses;
    };
    // The limit lies somewhere between the distances of 15 and 25. The two near rows differ just
    // in the draw, so they show the wait at both ends of its range.
    for (const Case& c :
         {Case{kLowest, 5, 15, true}, Case{kHighest, 50, 15, true}, Case{kLowest, 5, 25, false}}) {
        SCOPED_TRACE(::testing::Message() << c.wait << " s, " << c.distance << " m");
        GhostInteraction& area = Area({0, 1, c.distance}, 0, 0, 0);
        Equipment& rods = Item("Dowsing", {0, 0, 1});
        kiln::GameObject& left = *rods.dowsingRod1;
        kiln::GameObject& right = *rods.dowsingRod2;
        Script({c.draw});
        Seconds(1);
        // A whole second has passed, yet a single frame is missing from the wait: while the rods
        // are not held, the timer starts afresh each frame.
        EXPECT_FLOAT_EQ(rods.timeTillDowse, c.wait - kFrame);
        camera().transform().SetPosition({0, 1, 0});
        hub().heldEquipment = rods;
        // Stops a tenth of a second short of the wait; the 0.2 s that follow take it past the end.
        // For a wait of 5 s, which is 320 frames, that is 314 frames and then 13.
        Seconds(c.wait - 0.1f);
        EXPECT_EQ(rods.dowseState, 0);
        Seconds(0.2f);
        EXPECT_EQ(rods.dowseState, c.crosses ? 1 : 0);
        EXPECT_EQ(rods.timeToKeepLit > 9, c.crosses);
        // Gives the rods time to finish turning, to 10 degrees each in opposite directions, or to
        // stay at 0 when no area is near.
        Seconds(8);
        EXPECT_NEAR(kiln::DeltaAngle(left.transform().localEulerAngles().y, c.crosses ? 10.0f : 0.0f), 0,
                    0.01f);
        EXPECT_NEAR(kiln::DeltaAngle(right.transform().localEulerAngles().y, c.crosses ? -10.0f : 0.0f), 0,
                    0.01f);
        if (!c.crosses) {
            // After a look that found nothing, the timer has been set again for another.
            EXPECT_GT(rods.timeTillDowse, 0);
        }
        // Let go, they search again from the start.
        hub().heldEquipment = nullptr;
        Frames(1);
        EXPECT_EQ(rods.dowseState, 0);
        engine().Destroy(area.gameObject());
        engine().Destroy(rods.gameObject());
        Frames(1);
    }
}

TEST_F(EquipmentReadings, InTheTutorialAPlacedClipboardGetsBooPoursAndShowsTheWriting) {
    struct Case {
        bool tutorial;
        bool onDesk;
        bool held;
        bool writes;
    };
    // The writing needs three things together: the tutorial, an item off the desk and an item not
    // in the hand. The other rows each break one of them.
    for (const Case& c : {Case{true, false, false, true}, Case{true, true, false, false},
                          Case{true, false, true, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.tutorial << c.onDesk << c.held);
        Tutorial::inTutorial = c.tutorial;
        Equipment& clipboard = Item("Clipboard", {0, 0, 3});
        kiln::GameObject& bottle = *clipboard.inkBottle;
        kiln::GameObject& contents = *clipboard.inkContents;
        kiln::Transform& page = Must(clipboard.inkWriting->transform().parent());
        Frames(1);
        // Set after the first frame, so nothing the item does at its start can override the case.
        clipboard.onDesk = c.onDesk;
        hub().heldEquipment = c.held ? kiln::Ref<Equipment>(clipboard) : nullptr;
        Frames(1);
        EXPECT_EQ(clipboard.inkWriting->text(), c.writes ? "BOO" : "");
        if (!c.writes) {
            // -90 is the upright bottle, so a clipboard that gets no writing has not begun to tip.
            EXPECT_EQ(clipboard.inkTiltX, -90);
            EXPECT_TRUE(contents.activeSelf());
            EXPECT_FALSE(clipboard.inkSpill->isPlaying());
            continue;
        }
        // Tipping over at 600 degrees a second, it pours until it lies at -5, then the writing grows.
        EXPECT_TRUE(clipboard.inkSpill->isPlaying());
        EXPECT_TRUE(contents.activeSelf());
        EXPECT_EQ(page.localScale().z, 0);
        // From -90 to -5 is 85 degrees, about 0.142 s at 600 a second. The ten frames run here
        // cover 0.156 s, so the pour has just ended and the page may start to grow.
        Seconds(0.15f);
        EXPECT_EQ(clipboard.inkTiltX, -5);
        EXPECT_NEAR(bottle.transform().localEulerAngles().y, 30, 1e-3f);
        EXPECT_FALSE(contents.activeSelf());
        EXPECT_FALSE(clipboard.inkSpill->isPlaying());
        Seconds(0.2f);
        EXPECT_EQ(page.localScale().z, 1);
        EXPECT_GT(clipboard.timeToKeepLit, 0);

        // Wiped (as a capture does), the bottle rights itself and the writing shrinks away.
        Tutorial::inTutorial = false;
        clipboard.inkWriting->SetText("");
        Seconds(0.3f);
        EXPECT_EQ(clipboard.inkTiltX, -90);
        EXPECT_TRUE(contents.activeSelf());
        EXPECT_EQ(page.localScale().z, 0);
    }
    Tutorial::inTutorial = false;
}

TEST_F(EquipmentReadings, TheLighterFlameBurnsInTheHandAndTheUvBeamInTheHandOrOnATripod) {
    Equipment& lighter = Item("Lighter", {0, 0, 2});
    kiln::GameObject& flame = *lighter.lighterFlame;
    Equipment& uv = Item("UV", {1, 0, 2});
    kiln::GameObject& beam = *uv.uvBeam;
    // A plain object without a Tripod component is enough, since the beam just needs myTripod to
    // be set.
    kiln::GameObject& stand = engine().CreateObject("Fixture tripod");
    struct Case {
        Equipment* held;
        bool mounted;
        bool flameOn;
        bool beamOn;
    };
    // Both items stay in the scene for each row, so holding one also shows that the other remains
    // dark. The last row has nothing in the hand, which leaves the tripod as the sole reason for
    // the beam.
    for (const Case& c : {Case{nullptr, false, false, false}, Case{&lighter, false, true, false},
                          Case{&uv, false, false, true}, Case{nullptr, true, false, true}}) {
        hub().heldEquipment = c.held == nullptr ? nullptr : kiln::Ref<Equipment>(*c.held);
        uv.myTripod = c.mounted ? kiln::Ref<kiln::GameObject>(stand) : nullptr;
        Frames(1);
        EXPECT_EQ(flame.activeSelf(), c.flameOn);
        EXPECT_EQ(beam.activeSelf(), c.beamOn);
    }
}

TEST_F(EquipmentReadings, ACandleFlameShowsExactlyWhileLitAndAGoneCandleGivesBackItsCount) {
    Equipment& candle = Item("Candle", {0, 0, 2});
    // The flame is shown and hidden through its parent, so the checks look at that object and not
    // at the flame's own.
    kiln::GameObject& holder = Must(candle.flame->transform().parent()).gameObject();
    Frames(1);
    EXPECT_FALSE(holder.activeSelf());
    candle.flameLit = true;
    hub().totalLitCandles = 1;
    Frames(1);
    EXPECT_TRUE(holder.activeSelf());
    // Destroyed while still lit: the candle itself has to take its one off the hub's count.
    engine().Destroy(candle.gameObject());
    Frames(1);
    EXPECT_EQ(hub().totalLitCandles, 0);
}

}  // namespace
}  // namespace wispdeck::testing
