/*
 * Checks how an audio clip stores, wraps, copies and refuses sample data. Most tests start from a
 * small ramp whose values equal their index, so a wrong position shows up as a wrong number.
 * Offsets count frames while the data is interleaved by channel, and both reads and writes wrap
 * around the clip's end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class AudioClipTest : public KilnTest {
protected:
    // A clip whose sample i is i, so a read shows where it came from.
    Ref<AudioClip> Ramp(int frames, int channels = 1) {
        Ref<AudioClip> clip = AudioClip::Create(engine(), "ramp", frames, channels, 1000);
        // Holds one value per channel and frame, so a stereo ramp of 4 frames runs from 0 to 7.
        std::vector<float> values(static_cast<std::size_t>(frames * channels));
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<float>(i);
        }
        clip->SetData(values, 0);
        return clip;
    }
};

TEST_F(AudioClipTest, ReadsWrapModuloTheClipLength) {
    struct Case {
        int channels;
        std::int64_t offset;
        std::size_t count;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {1, 0, 4, {0, 1, 2, 3}},
        {1, 2, 3, {2, 3, 0}},
        {1, 9, 2, {1, 2}},                           // offset past the end
        {1, -1, 2, {3, 0}},                          // counted back from the end
        {1, 1, 10, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}},  // longer than the clip
        {2, 3, 4, {6, 7, 0, 1}},                     // stereo: the offset counts frames
        {1, 4'000'000'000'001, 1, {1}},              // beyond 32 bits
    };
    // In the stereo case, offset 3 skips 3 * 2 = 6 values: the read gives 6 and 7, reaches the end
    // at 8 and goes on with 0 and 1. The huge offset leaves 1 modulo 4; cut to 32 bits first it
    // could still be wrong in sign or value.
    for (const Case& c : cases) {
        Ref<AudioClip> clip = Ramp(4, c.channels);
        // Filled with -1, which no ramp contains, so a slot that was never written is noticed.
        std::vector<float> out(c.count, -1);
        clip->GetData(out, c.offset);
        EXPECT_EQ(out, c.expected) << c.channels << " channels from " << c.offset;
    }
}

TEST_F(AudioClipTest, WritesWrapAndALongWriteEndsWithItsLastValues) {
    struct Case {
        std::int64_t offset;
        std::vector<float> written;
        std::vector<float> clip;
    };
    const Case cases[] = {
        {1, {10, 11}, {0, 10, 11, 3}},
        {3, {10, 11}, {11, 1, 2, 10}},
        {2, {10, 11, 12, 13, 14, 15}, {12, 13, 14, 15}},  // 14 and 15 land where 10 and 11 did
        {-2, {10}, {0, 1, 10, 3}},
    };
    // Six values written at offset 2 of a 4-frame clip go to 2, 3, 0, 1, 2, 3. The last two
    // overwrite the first two, which leaves {12, 13, 14, 15}.
    for (const Case& c : cases) {
        Ref<AudioClip> clip = Ramp(4);
        clip->SetData(c.written, c.offset);
        EXPECT_EQ(clip->data(), c.clip) << "written at " << c.offset;
    }
}

TEST_F(AudioClipTest, ACloneIsAnIndependentCopy) {
    Ref<AudioClip> clip = Ramp(3, 2);
    Ref<AudioClip> copy = clip->Clone(engine(), "copy");
    EXPECT_EQ(engine().LiveAssetCount("AudioClip"), 2u);
    EXPECT_EQ(copy->name(), "copy");
    EXPECT_EQ(copy->samples(), 3);
    EXPECT_EQ(copy->channels(), 2);
    EXPECT_EQ(copy->frequency(), 1000);
    EXPECT_EQ(copy->data(), clip->data());
    // Changing the copy must not reach the original, whose first ramp value is 0.
    const float one = 99;
    copy->SetData({&one, 1}, 0);
    EXPECT_EQ(clip->data()[0], 0.0f);
    // Destroying the copy also empties the Ref to it, so the handle tests false afterwards instead
    // of dangling.
    engine().Destroy(*copy);
    EXPECT_EQ(engine().LiveAssetCount("AudioClip"), 1u);
    EXPECT_FALSE(copy);
}

TEST_F(AudioClipTest, ImpossibleClipsAreRefused) {
    // Covers the three refusals below: no frames, six channels and a rate of zero. None of them
    // may leave a live asset behind.
    ExpectLog(LogKind::Error, "cannot create");
    EXPECT_FALSE(AudioClip::Create(engine(), "empty", 0, 1, 44100));
    EXPECT_FALSE(AudioClip::Create(engine(), "surround", 10, 6, 44100));
    EXPECT_FALSE(AudioClip::Create(engine(), "no rate", 10, 1, 0));
    EXPECT_EQ(engine().LiveAssetCount("AudioClip"), 0u);
    // A single frame is the shortest clip allowed, and its length is one period of the sample
    // rate.
    Ref<AudioClip> one = AudioClip::Create(engine(), "Microphone", 1, 1, 44100);
    ASSERT_TRUE(one);
    EXPECT_FLOAT_EQ(one->length(), 1.0f / 44100);
}

}  // namespace
}  // namespace kiln::testing
