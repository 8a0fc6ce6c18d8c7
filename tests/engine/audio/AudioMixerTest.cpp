/*
 * Mixes sources into an output that records the samples, then compares them with sums worked out
 * by hand. A test builds a clip, hands it to a source, plays it and runs frames; the tap on the
 * output appends what was mixed to heard, which Left and Right read by frame number. heard grows
 * over the whole test, so a test clears it just before the frames it wants to examine. Time is
 * counted at kRate, which makes one millisecond one output frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

constexpr int kRate = 1000;  // output frames a second, so a 0.1 s frame mixes 100 frames

class AudioMixerTest : public KilnTest {
protected:
    AudioMixerTest() {
        auto output = std::make_unique<NullAudioOutput>(kRate);
        // The tap is set before the output moves into the mixer, since the local pointer is empty
        // afterwards.
        output->SetTap([this](std::span<const float> stereo) {
            heard.insert(heard.end(), stereo.begin(), stereo.end());
        });
        mixer = &engine().Install(std::make_unique<AudioMixer>(engine(), std::move(output)));
    }

    // The size of frame sets the channel count: {0.25f} gives a mono clip and {0.1f, -0.2f} a
    // stereo one with interleaved samples. The default length is one second at kRate, so such a
    // clip does not run out within a 0.1 s frame.
    Ref<AudioClip> Constant(std::vector<float> frame, int frames = 1000, int frequency = kRate) {
        const int channels = static_cast<int>(frame.size());
        Ref<AudioClip> clip = AudioClip::Create(engine(), "constant", frames, channels, frequency);
        std::vector<float> data;
        for (int i = 0; i < frames; ++i) {
            data.insert(data.end(), frame.begin(), frame.end());
        }
        clip->SetData(data, 0);
        return clip;
    }

    // Sample i holds i / 1000, so a heard value times 1000 tells which clip sample was read. Past
    // 1000 frames the values exceed full scale, so a longer ramp is fit for checking time but not
    // sound.
    Ref<AudioClip> Ramp(int frames, int frequency = kRate) {
        Ref<AudioClip> clip = AudioClip::Create(engine(), "ramp", frames, 1, frequency);
        std::vector<float> data;
        for (int i = 0; i < frames; ++i) {
            data.push_back(static_cast<float>(i) / 1000.0f);
        }
        clip->SetData(data, 0);
        return clip;
    }

    // Puts each source on an object of its own and leaves it stopped; the test calls Play itself.
    // The engine owns the object, so the reference is good only until that object is destroyed.
    AudioSource& Source(Ref<AudioClip> clip, float volume = 1, float pitch = 1, bool loop = false) {
        AudioSource& source = engine().CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetVolume(volume);
        source.SetPitch(pitch);
        source.SetLoop(loop);
        return source;
    }

    // Samples lie as left, right, left, right: frame 50 is at 100 and 101. at() throws when fewer
    // frames were heard than the test asks for.
    float Left(std::size_t frame) const { return heard.at(2 * frame); }
    float Right(std::size_t frame) const { return heard.at(2 * frame + 1); }

    AudioMixer* mixer = nullptr;
    std::vector<float> heard;
};

TEST_F(AudioMixerTest, PlayingSourcesAreSummedWithTheirVolume) {
    struct Voice {
        std::vector<float> frame;
        float volume;
    };
    struct Case {
        const char* name;
        std::vector<Voice> voices;
        float master;
        float left;
        float right;
    };
    // A mono voice goes to both sides, so the stereo case gives 0.1 + 0.3 = 0.4 on the left and
    // -0.2 + 0.3 = 0.1 on the right. In the last case the left sum of 1.5 is cut to 1, while the
    // right one, 0.8 - 0.9 = -0.1, passes unchanged; the third voice has volume 0 and adds
    // nothing.
    const std::vector<Case> cases = {
        {"one source", {{{0.25f}, 1}}, 1, 0.25f, 0.25f},
        {"two sources add", {{{0.25f}, 1}, {{0.5f}, 1}}, 1, 0.75f, 0.75f},
        {"volume scales", {{{0.5f}, 0.5f}, {{-0.1f}, 1}}, 1, 0.15f, 0.15f},
        {"the listener's volume scales all", {{{0.5f}, 1}, {{0.3f}, 1}}, 0.5f, 0.4f, 0.4f},
        {"a stereo clip keeps its sides", {{{0.1f, -0.2f}, 1}, {{0.3f}, 1}}, 1, 0.4f, 0.1f},
        {"a sum beyond full scale is clipped",
         {{{0.8f}, 1}, {{0.7f, -0.9f}, 1}, {{-0.6f}, 0}},
         1,
         1.0f,
         -0.1f},
    };
    for (const Case& c : cases) {
        for (const Voice& voice : c.voices) {
            Source(Constant(voice.frame), voice.volume).Play();
        }
        mixer->SetVolume(c.master);
        heard.clear();
        RunFrames(1, 0.1f);
        // 0.1 s at 1000 frames a second is 100 frames of two samples.
        ASSERT_EQ(heard.size(), 200u) << c.name;
        EXPECT_NEAR(Left(0), c.left, 1e-6f) << c.name;
        EXPECT_NEAR(Right(99), c.right, 1e-6f) << c.name;
        for (AudioSource* source : engine().FindObjectsOfType<AudioSource>()) {
            engine().Destroy(source->gameObject());
        }
        // A frame of no length lets the destroyed objects go before the next case adds its own,
        // without moving the clock.
        RunFrames(1, 0.0f);
    }
}

TEST_F(AudioMixerTest, PitchAndClipRateSetHowFastTheClipIsRead) {
    struct Case {
        const char* name;
        float pitch;
        int clipRate;
        std::vector<float> first;  // the first output frames, in clip samples (ramp value * 1000)
        float timeAfter;           // seconds into the clip after one 0.1 s frame
    };
    // Each output frame moves the read position by pitch * clip rate / output rate. At half the
    // rate that is 0.5 samples, so 100 frames cover 50 samples, which at 500 a second are still
    // 0.1 s of the clip.
    const Case cases[] = {
        {"pitch 1", 1, kRate, {0, 1, 2, 3}, 0.1f},
        {"pitch 2 skips every other sample", 2, kRate, {0, 2, 4, 6}, 0.2f},
        {"pitch 0.5 interpolates", 0.5f, kRate, {0, 0.5f, 1, 1.5f}, 0.05f},
        {"a clip at half the output's rate", 1, kRate / 2, {0, 0.5f, 1, 1.5f}, 0.1f},
        {"pitch 0 holds the sound", 0, kRate, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        AudioSource& source = Source(Ramp(1000, c.clipRate), 1, c.pitch);
        source.Play();
        heard.clear();
        RunFrames(1, 0.1f);
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_NEAR(Left(i) * 1000, c.first[i], 1e-3f) << c.name << " frame " << i;
        }
        EXPECT_NEAR(source.time(), c.timeAfter, 1e-6f) << c.name;
        engine().Destroy(source.gameObject());
        RunFrames(1, 0.0f);
    }
}

TEST_F(AudioMixerTest, TimeMovesWithTheDeviceClockNotTheCappedFrame) {
    // 48 seconds long, so the clip does not end during the three seconds played.
    AudioSource& source = Source(Ramp(48000));
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // Each frame is worth 16.67 output frames. Dropping the fraction would give 60 * 16 = 960
    // instead of 1000.
    RunFrames(60, 1.0f / 60);
    EXPECT_NEAR(source.time(), 1.0f, 1e-6f);
    EXPECT_EQ(mixer->framesMixed(), 1000) << "a fraction of a frame is carried, never lost";
    RunFrames(1, 2.0f);  // game time is capped at a third of a second, the sound is not
    EXPECT_NEAR(source.time(), 3.0f, 1e-6f);
    EXPECT_EQ(source.timeSamples(), 3000);
}

TEST_F(AudioMixerTest, AClipWithoutLoopStopsAtItsEndAndALoopWraps) {
    // 150 samples end halfway through the second 0.1 s frame, at its output frame 50. By then the
    // loop has played 200 samples and stands at 200 - 150 = 50, or 0.05 s.
    AudioSource& once = Source(Constant({0.5f}, 150));
    AudioSource& looped = Source(Constant({0.25f}, 150), 1, 1, true);
    once.Play();
    looped.Play();
    RunFrames(1, 0.1f);
    EXPECT_TRUE(once.isPlaying());
    heard.clear();
    RunFrames(1, 0.1f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);
    EXPECT_NEAR(Left(49), 0.75f, 1e-6f) << "the last sample of the clip";
    EXPECT_NEAR(Left(50), 0.25f, 1e-6f) << "silence after it";
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.05f, 1e-6f);
    EXPECT_EQ(mixer->activeSourceCount(), 1) << "a finished source is let go";
}

TEST_F(AudioMixerTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    AudioSource& source = Source(Constant({0.25f}, 1000), 0.5f);
    source.PlayOneShot(Constant({0.5f}, 50), 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot alone counts as playing";
    source.Play();
    heard.clear();
    RunFrames(1, 0.1f);
    // The source's volume applies to both sounds and the one-shot's own volume comes on top: 0.125
    // from the clip and 0.125 from the one-shot.
    EXPECT_NEAR(Left(0), 0.25f * 0.5f + 0.5f * 0.5f * 0.5f, 1e-6f);
    EXPECT_NEAR(Left(60), 0.125f, 1e-6f) << "the one-shot has ended";
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_NEAR(source.time(), 0.1f, 1e-6f) << "the source's own clip went on";

    // Half a second long, so it would still be sounding if Stop left it alone.
    source.PlayOneShot(Constant({0.5f}, 500));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(AudioMixerTest, PauseHoldsMuteSilencesAndANewClipStops) {
    AudioSource& source = Source(Ramp(1000));
    source.Play();
    RunFrames(1, 0.1f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    RunFrames(1, 0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-6f);
    source.UnPause();
    source.SetMute(true);
    heard.clear();
    RunFrames(1, 0.1f);
    // Playback resumed at sample 100, so without the mute this frame would carry 0.11.
    EXPECT_EQ(Left(10), 0.0f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-6f);
    source.SetTime(0.5f);
    EXPECT_EQ(source.timeSamples(), 500);
    // The new clip has 10 samples and the old position was 500, so the position has to go back to
    // the start with the change.
    source.SetClip(Ramp(10));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioMixerTest, DestroyedSourcesAndClipsFallSilent) {
    Ref<AudioClip> clip = Constant({0.5f});
    AudioSource& kept = Source(clip);
    AudioSource& gone = Source(Constant({0.25f}));
    kept.Play();
    gone.Play();
    // The two sources fall silent in different ways: one loses its object, the other keeps its
    // object and loses its clip. Only kept may be used after the frames below.
    engine().Destroy(gone.gameObject());
    engine().Destroy(*clip);
    heard.clear();
    RunFrames(2, 0.1f);
    // Frame 150 lies in the second of the two mixed frames.
    EXPECT_EQ(Left(150), 0.0f);
    EXPECT_FALSE(kept.isPlaying());
    EXPECT_EQ(mixer->activeSourceCount(), 0);
}

TEST_F(AudioMixerTest, ADisabledSourceStopsAndCannotPlay) {
    AudioSource& source = Source(Constant({0.5f}));
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    ExpectLog(LogKind::Warning, "disabled");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Set while the source is disabled, so that enabling it is what starts the sound.
    source.SetPlayOnAwake(true);
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying()) << "play on awake plays when enabled";
}

// Runs on a bare engine, because the fixture above would install a mixer. The second Play shows
// that the warning is not repeated.
TEST(AudioSourceWithoutMixerTest, StaysSilentWithOneWarning) {
    Engine engine;
    engine.log().SetConsole(false);
    int warnings = 0;
    const Connection heard = engine.log().Subscribe(
        [&](const LogMessage& message) { warnings += message.kind == LogKind::Warning; });
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(engine.CreateAsset<AudioClip>("clip", 10, 1, 1000));
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace kiln::testing
