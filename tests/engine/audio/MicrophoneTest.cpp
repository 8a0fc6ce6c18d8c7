/*
 * Records from a simulated microphone and checks the position, the clip's contents and the end of
 * a recording. Start hands out a clip, and running frames moves the clock and fills it, so a
 * position is the time since the start multiplied by the frequency. The simulated device lets a
 * test choose the loudness or the sound that ends up in the clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/audio/SimulatedMicrophone.h"
#include "engine/platform/AudioSetup.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class MicrophoneTest : public KilnTest {
protected:
    MicrophoneTest() {
        AudioServices audio = InstallAudio(engine(), AudioBackend::Headless);
        microphone = &audio.microphone;
        simulated = audio.simulatedMicrophone;
    }

    // Looks at channel 0 from from up to but not including to; an empty range gives 0.
    float Peak(const AudioClip& clip, int from, int to) const {
        float peak = 0;
        for (int i = from; i < to; ++i) {
            peak = std::max(peak, std::abs(clip.At(i, 0)));
        }
        return peak;
    }

    Microphone* microphone = nullptr;
    SimulatedMicrophone* simulated = nullptr;
};

TEST_F(MicrophoneTest, ThePositionMovesWithTheSimulatedClock) {
    struct Case {
        int frequency;
        float frameTime;
        int frames;
        int position;
    };
    // Positions are rounded down, yet the fraction is not lost: 4096 / 60 is 68.27, so one frame
    // gives 68 and sixty give 4096, not 4080. The last case runs two frames of 2 s and reaches 4 *
    // 4096 = 16384, so recording follows the full frame time.
    const Case cases[] = {
        {4096, 1.0f / 60, 0, 0}, {4096, 1.0f / 60, 1, 68},    {4096, 1.0f / 60, 60, 4096},
        {1024, 0.1f, 5, 512},    {44100, 1.0f / 30, 3, 4410}, {4096, 2.0f, 2, 16384},
    };
    for (const Case& c : cases) {
        Ref<AudioClip> clip = microphone->Start("", false, 15, c.frequency);
        ASSERT_TRUE(clip);
        RunFrames(c.frames, c.frameTime);
        EXPECT_EQ(microphone->GetPosition(""), c.position)
            << c.frequency << " Hz after " << c.frames << " frames";
        EXPECT_TRUE(microphone->IsRecording(""));
        microphone->End("");
        // End leaves the clip alive, so the test destroys it itself.
        engine().Destroy(*clip);
    }
}

TEST_F(MicrophoneTest, AStartIsSeenFromTheNextFrame) {
    // Frames run first so that the clock is past zero at the start, which shows that the position
    // counts from the start of the recording.
    RunFrames(3);
    Ref<AudioClip> clip = microphone->Start(SimulatedMicrophone::kDeviceName, true, 1, 1024);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Microphone");
    EXPECT_EQ(clip->samples(), 1024);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(microphone->GetPosition(""), 0) << "nothing is recorded within the frame of the start";
    RunFrames(1, 0.25f);
    EXPECT_EQ(microphone->GetPosition(SimulatedMicrophone::kDeviceName), 256);
}

TEST_F(MicrophoneTest, ALoopWrapsAndARecordingWithoutLoopStopsWhenFull) {
    Ref<AudioClip> looped = microphone->Start("", true, 1, 1024);
    // 1.5 s at 1024 Hz are 1536 samples, which wrap in the one-second clip to 512.
    RunFrames(3, 0.5f);
    EXPECT_TRUE(microphone->IsRecording(""));
    EXPECT_EQ(microphone->GetPosition(""), 512);
    microphone->End("");
    EXPECT_FALSE(microphone->IsRecording(""));
    EXPECT_EQ(microphone->GetPosition(""), 0);

    Ref<AudioClip> once = microphone->Start("", false, 1, 1024);
    // 1.2 s is more than the one-second clip holds, so the recording ends by itself and its
    // position returns to 0.
    RunFrames(3, 0.4f);
    EXPECT_FALSE(microphone->IsRecording(""));
    EXPECT_EQ(microphone->GetPosition(""), 0);
    EXPECT_TRUE(once) << "the clip stays the game's to destroy";
}

TEST_F(MicrophoneTest, TheSimulatedRoomIsAsLoudAsTheScriptSays) {
    simulated->SetPeakLevel(0.5f);
    Ref<AudioClip> clip = microphone->Start("", false, 2, 4096);
    RunFrames(1, 1.0f);
    // The new level applies to what is recorded from here on; the first second in the clip keeps
    // its own.
    simulated->SetPeakLevel(0);
    RunFrames(1, 1.0f);
    EXPECT_NEAR(Peak(*clip, 0, 4096), 0.5f, 0.01f);
    EXPECT_EQ(Peak(*clip, 4096, 8192), 0.0f);
    simulated->SetPeakLevel(7);
    EXPECT_EQ(simulated->peakLevel(), 1.0f);
}

TEST_F(MicrophoneTest, TheSimulatedMicrophoneCanPlayASound) {
    // 100 stereo frames at 1000 Hz, so the sound lasts 0.1 s and comes round again.
    WavData sound{1000, 2, {}};
    for (int i = 0; i < 100; ++i) {
        sound.samples.push_back(i / 100.0f);  // left: a ramp
        sound.samples.push_back(0);           // right: silence, mixed down to half the ramp
    }
    simulated->SetSound(sound);
    Ref<AudioClip> clip = microphone->Start("", false, 1, 2000);
    RunFrames(1, 0.5f);
    EXPECT_NEAR(clip->At(0, 0), 0.0f, 1e-6f);
    // At 2000 Hz sample 1 falls halfway between source frames 0 and 1, where the ramp is 0.005,
    // and mixing with the silent side halves that. Sample 100 is source frame 50, or 0.5 halved;
    // sample 200 is frame 100, which is frame 0 again.
    EXPECT_NEAR(clip->At(1, 0), 0.0025f, 1e-6f) << "resampled to twice the rate";
    EXPECT_NEAR(clip->At(100, 0), 0.25f, 1e-6f);
    EXPECT_NEAR(clip->At(200, 0), 0.0f, 1e-6f) << "the sound loops";
}

TEST_F(MicrophoneTest, BadRequestsAreRefused) {
    ExpectLog(LogKind::Error, "no microphone named");
    EXPECT_FALSE(microphone->Start("Headset", false, 1, 1000));
    ExpectLog(LogKind::Error, "cannot record");
    EXPECT_FALSE(microphone->Start("", false, 0, 1000));
    EXPECT_FALSE(microphone->Start("", false, 1, 96000));
    simulated->SetPresent(false);
    EXPECT_TRUE(microphone->devices().empty());
    ExpectLog(LogKind::Error, "no microphone to record from");
    EXPECT_FALSE(microphone->Start("", false, 1, 1000));
    // A refused start leaves no clip behind in the engine.
    EXPECT_EQ(engine().LiveAssetCount("AudioClip"), 0u);
}

TEST_F(MicrophoneTest, DestroyingTheClipEndsTheRecording) {
    Ref<AudioClip> clip = microphone->Start("", true, 1, 1000);
    RunFrames(1);
    engine().Destroy(*clip);
    RunFrames(1);
    EXPECT_FALSE(microphone->IsRecording(""));
}

TEST_F(MicrophoneTest, ANewStartReplacesTheRecording) {
    Ref<AudioClip> first = microphone->Start("", true, 1, 1000);
    RunFrames(1, 0.5f);
    Ref<AudioClip> second = microphone->Start("", true, 1, 1000);
    RunFrames(1, 0.25f);
    // Counted from the second start; had the first recording gone on, this would be 750.
    EXPECT_EQ(microphone->GetPosition(""), 250);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace kiln::testing
