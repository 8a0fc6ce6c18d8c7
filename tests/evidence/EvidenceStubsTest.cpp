/*
 * Pins the values that freshly built evidence screens and the recorder hold before anything has
 * run, by constructing each one and reading its public fields, with no engine or fixture.
 */
#include <gtest/gtest.h>

#include "evidence/AnalyzeUI.h"
#include "evidence/AudioInput.h"
#include "evidence/MessagesUI.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/SoundMediaPlayback.h"
#include "evidence/StashUI.h"
#include "evidence/VideoMediaPlayback.h"

namespace wispdeck {
namespace {

TEST(EvidenceStubsTest, TheRecorderRatesAreSetBeforeItFirstShows) {
    const AudioInput recorder;
    EXPECT_EQ(recorder.frequency, 4096);
    EXPECT_EQ(recorder.samplerate, 44100);
    // 15 blocks of 4096 samples make 61440, allocated at construction rather than on first use.
    EXPECT_EQ(recorder.displayWaveform.size(), 15u * 4096u);
}

TEST(EvidenceStubsTest, ScreensStartWithNothingShownOrOpen) {
    const SoundMediaPlayback sound;
    EXPECT_EQ(sound.dots.size(), 1024u);
    EXPECT_EQ(sound._dotImages.size(), 1024u);
    // Minus one stands apart from 0, which would be a valid position in a list.
    EXPECT_EQ(sound.lastAudibleEvidence, -1) << "no word has sounded";
    EXPECT_TRUE(sound.ghostSpeech.empty());
    EXPECT_TRUE(sound.myEvidence.empty());

    const VideoMediaPlayback video;
    EXPECT_FALSE(video.isPlaying);
    EXPECT_EQ(video.currentFrame, 0);
    EXPECT_TRUE(PhotoMediaPlayback().myEvidence.empty());
    EXPECT_TRUE(MessagesUI().openMessage.empty());
    EXPECT_TRUE(AnalyzeUI().analysisMessage.empty());
}

}  // namespace
}  // namespace wispdeck
