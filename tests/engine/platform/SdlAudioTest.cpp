/*
 * Runs the SDL audio output and microphone against SDL's own dummy and disk drivers, so no sound
 * hardware is needed. ScopedEnv picks the driver through the environment, which has to happen
 * before the audio objects are created. SDL works on its own threads in real time, so captured
 * samples are awaited with WaitFor, while playback is checked right after a few engine frames.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/io/Files.h"
#include "engine/platform/AudioSetup.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/SdlMicrophone.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object; the tests pass
    // string literals.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the setenv below may invalidate the pointer that getenv
            // returned.
            old_ = old;
            hadOld_ = true;
        }
        setenv(name, value.c_str(), 1);
    }
    // hadOld_ tells a variable that was unset from one that was set but empty, so each is put back
    // as it was.
    ~ScopedEnv() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a later value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// SDL's threads fill the queues in real time; wait for them, a little at a time, a bounded while.
template <class Done>
bool WaitFor(Done done) {
    // 200 sleeps of 10 ms make about two seconds, plus whatever time done itself takes.
    for (int i = 0; i < 200; ++i) {
        if (done()) {
            return true;
        }
        SDL_Delay(10);
    }
    // One last look, since the condition may have come true during the final sleep.
    return done();
}

class SdlAudioTest : public KilnTest {};

TEST_F(SdlAudioTest, TheDummyDriverTakesTheMixAndRecords) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioServices audio = InstallAudio(engine(), AudioBackend::Sdl);
    ASSERT_EQ(audio.mixer.output().name(), "sdl:dummy");
    ASSERT_EQ(audio.simulatedMicrophone, nullptr) << "SDL's dummy driver offers a capture device";

    // 48000 samples at 48000 a second last one second, so the 0.06 s played below does not reach
    // the end of the clip.
    Ref<AudioClip> clip = AudioClip::Create(engine(), "tone", 48000, 1, 48000);
    AudioSource& source = engine().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    RunFrames(3, 0.02f);
    auto& output = dynamic_cast<SdlAudioOutput&>(audio.mixer.output());
    EXPECT_GT(output.queuedFrames(), 0);
    // The extra 960 is one 0.02 s frame at 48000 samples a second, so the queue may overshoot its
    // limit by a single frame's mix.
    EXPECT_LE(output.queuedFrames(),
              static_cast<std::int64_t>(SdlAudioOutput::kMaxQueuedSeconds * 48000) + 960);
    // Three frames of 0.02 s: the source's time follows engine time, not how fast the device
    // drains the queue.
    EXPECT_NEAR(source.time(), 0.06f, 1e-4f);

    ASSERT_TRUE(audio.microphone.Start("", true, 1, 8000));
    EXPECT_TRUE(WaitFor([&] {
        // Frames are run inside the wait so that the engine keeps updating while SDL captures.
        RunFrames(1, 0.01f);
        return audio.microphone.GetPosition("") > 0;
    })) << "the dummy capture device should deliver (silent) samples";
}

TEST_F(SdlAudioTest, CaptureFromTheDiskDriverDeliversTheFileSamples) {
    TempFolder folder;
    std::vector<float> recorded(16000);
    // A ramp gives every sample its own value, for example 0.5 at index 8000, so a lost, repeated
    // or shifted sample shows up in the comparison.
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        recorded[i] = static_cast<float>(i) / 16000.0f;
    }
    const std::filesystem::path input = folder / "microphone.raw";
    ASSERT_TRUE(Files::WriteBytes(input, std::span(reinterpret_cast<const std::uint8_t*>(recorded.data()),
                                                   recorded.size() * sizeof(float))));
    // These are declared before the capture object and after the folder, so on exit the capture
    // goes first, then the variables, then the files.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILEIN", input.string());
    ScopedEnv output("SDL_DISKAUDIOFILE", (folder / "speaker.raw").string());

    std::unique_ptr<SdlMicrophone> capture = SdlMicrophone::Create(engine().log());
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->devices().size(), 1u);
    std::string error;
    ASSERT_TRUE(capture->Open("", 16000, error)) << error;
    std::vector<float> heard;
    EXPECT_TRUE(WaitFor([&] {
        capture->Read(heard);
        return heard.size() >= 2000;
    }));
    capture->Close();
    // The wait above only records a failure and carries on, so this stops the test before the loop
    // could index past the end.
    ASSERT_GE(heard.size(), 2000u);
    for (std::size_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(heard[i], recorded[i]) << i;
    }

    // Emptied first, so that any text found afterwards must come from the failed Open.
    error.clear();
    EXPECT_FALSE(capture->Open("No such device", 16000, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kiln::testing
