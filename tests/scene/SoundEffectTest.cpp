/*
 * Plays a short generated clip through a sound object and checks its pitch, its removal and the
 * cases in which it stays silent. The fixture registers a template that joins a sound effect, an
 * audio source and the clip; Play instantiates it, which already draws the pitch and starts the
 * source, and the frames run afterwards decide when the object goes. The audio backend is headless
 * and is installed before the clip is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/io/FileTasks.h"
#include "engine/platform/AudioSetup.h"
#include "evidence/MediaStore.h"
#include "phone/Tutorial.h"
#include "scene/SoundEffect.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class SoundEffectTest : public kiln::testing::KilnTest {
protected:
    SoundEffectTest() {
        kiln::InstallAudio(engine(), kiln::AudioBackend::Headless);
        // 4410 samples at 44100 Hz on one channel make 0.1 s of sound.
        clip_ = kiln::AudioClip::Create(engine(), "blip", 4410, 1, 44100);
        clip_->SetData(std::vector<float>(4410, 0.25f), 0);
        engine().RegisterTemplate("Sound/test", [this](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& object = scene.engine().CreateObject("Sound");
            auto& effect = object.AddComponent<SoundEffect>();
            effect.mySource = object.AddComponent<kiln::AudioSource>();
            // clip_ is read when the template is instantiated, not when it is registered, so a
            // test can clear it before Play.
            effect.mySound = clip_;
            effect.minPitch = 0.9f;
            effect.maxPitch = 1.1f;
            return object;
        });
    }

    kiln::GameObject& Play() { return engine().Instantiate(engine().GetTemplate("Sound/test")); }

    kiln::Ref<kiln::AudioClip> clip_;
};

TEST_F(SoundEffectTest, EachInstancePlaysAtItsOwnPitchWithBothEndsOfTheRangePossible) {
    struct Case {
        std::uint32_t draw;
        float pitch;
    };
    for (const Case& c : {Case{0u, 0.9f}, Case{0xFFFFFFFFu, 1.1f}, Case{0x80000000u, 1.0f}}) {
        // The source goes in before Play, because the pitch is drawn during instantiation and is
        // checked without running a frame. A draw of 0x80000000 lies half way, so 0.9 + 0.5 * 0.2
        // gives 1.0.
        engine().random().SetSource(
            std::make_unique<kiln::ScriptedRandomSource>(std::vector<std::uint32_t>{c.draw}));
        kiln::GameObject& sound = Play();
        const auto* source = sound.GetComponent<kiln::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_NEAR(source->pitch(), c.pitch, 1e-6f) << c.draw;
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip(), clip_);
    }
}

TEST_F(SoundEffectTest, TheObjectGoesOnceItsClipHasPlayed) {
    kiln::Ref<kiln::GameObject> sound = Play();
    // The pitch is unscripted here, so the clip takes between 0.091 and 0.111 s. Three default
    // frames have to stay below the first figure and all thirteen have to pass the second.
    RunFrames(3);
    ASSERT_TRUE(sound);
    RunFrames(10);  // the clip lasts 0.1 s at a pitch of at most 1.1
    EXPECT_FALSE(sound);
}

TEST_F(SoundEffectTest, AClipThatDidNotLoadIsNotPlayed) {
    clip_ = nullptr;
    kiln::Ref<kiln::GameObject> sound = Play();
    RunFrames(1);
    EXPECT_FALSE(sound);
    // The object goes quietly, with no message about a source that has nothing to play.
    EXPECT_FALSE(Logged("without a clip"));
}

TEST_F(SoundEffectTest, WithSoundsOffTheObjectGoesUnheard) {
    kiln::testing::TempFolder folder;
    // These three keep state outside the engine, so they are reset on both sides of the test.
    Tutorial::ResetForTests();
    TimeManager::ResetForTests();
    MediaStore::ResetForTests();
    engine().settings().dataDir = folder.path().string();
    engine().Install(std::make_unique<kiln::FileTasks>());
    kiln::GameObject& manager = engine().CreateObject("GameManager");
    // Sounds are switched off before Play, since the effect decides while it is instantiated.
    manager.AddComponent<SaveManager>().settingData.sounds = false;
    kiln::Ref<kiln::GameObject> sound = Play();
    const auto* source = sound->GetComponent<kiln::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(sound);
    // The engine ends while the temporary folder still exists, and before the resets, so that
    // whatever its teardown leaves in the shared state is cleared too.
    EndEngine();
    Tutorial::ResetForTests();
    TimeManager::ResetForTests();
    MediaStore::ResetForTests();
}

}  // namespace
}  // namespace wispdeck
