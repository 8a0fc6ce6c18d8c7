/*
 * Records videos through the capture's own TakeVideo handler and checks the frames held, the
 * stored file, the desk entry, the buttons and the textures left alive. A video passes through two
 * stages: engine frames fill currentVideoFrames until 75 are held, then a routine spread over
 * further engine frames copies them into evidence and releases them. Tests therefore run frames
 * for the recording first, then call RunUntilStored, then RunUntilWritten for the save manager's
 * deferred write. A flat quad filling the view gives each stored frame one predictable colour
 * word. Several tests compare live asset counts before and after, so a texture left behind shows
 * up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "evidence/Evidence.h"
#include "phone/Tutorial.h"
#include "tests/scenes/CaptureTest.h"

namespace wispdeck::testing {
namespace {

using Entry = EvidenceCapture::FocalEvidence;
using Bytes = std::vector<std::uint8_t>;

// One stored frame is 56 by 128 pixels at two bytes each, 14336 bytes. A whole video of 75 frames
// is 1075200 bytes.
constexpr std::size_t kFrameBytes = std::size_t{56} * 128 * 2;

// Puts the buttons that recording hides under a separate screen object, so a test can switch the
// screen off while the capture's object stays active and goes on running its routine.
class CaptureVideoTest : public CaptureTest {
protected:
    CaptureVideoTest() {
        // The shell hides the screen, never the capture's own object.
        kiln::GameObject& screen = engine().CreateUiObject("video");
        capture().videoButton->transform().SetParent(&screen.transform());
        for (const kiln::Ref<kiln::GameObject>& object : capture().hideDuringRecording) {
            object->transform().SetParent(&screen.transform());
        }
        screen_ = screen;
    }

    int Frames() { return static_cast<int>(capture().currentVideoFrames.size()); }
    // Reads activeSelf, the object's own flag, so the answer doesn't change when the parent screen
    // is inactive. A single hidden object is enough for false.
    bool ButtonsShown() {
        for (const kiln::Ref<kiln::GameObject>& object : capture().hideDuringRecording) {
            if (!object->activeSelf()) {
                return false;
            }
        }
        return true;
    }
    // Frames until the recording is over and its routine has ended, the video button working again.
    int RunUntilStored(float frameTime = 1.0f / 60.0f) {
        // The limit of 2000 turns a video that doesn't finish into a reported failure instead of
        // an endless loop.
        for (int i = 1; i <= 2000; ++i) {
            RunFrames(1, frameTime);
            // All three conditions are needed: recording already turns false when the 75th frame
            // is taken, while the frames are still held and the button is still disabled.
            if (!capture().recording && capture().videoButton->enabled() && Frames() == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "the video was never stored";
        return 0;
    }
    // The file is named after the evidence's id. Callers assert its size before looking at frames,
    // because FrameIs indexes the bytes without a bounds check.
    Bytes VideoFile(const Evidence& evidence) const {
        Bytes bytes;
        kiln::Files::ReadBytes(folder / "Media" / (evidence.id + ".video"), bytes, 1 << 30);
        return bytes;
    }
    // Every RGB565 word of one frame of the file.
    static bool FrameIs(const Bytes& file, int frame, std::uint16_t word) {
        for (std::size_t i = frame * kFrameBytes; i < (frame + 1) * kFrameBytes; i += 2) {
            // Words are stored low byte first, so pure red, 0xF800, lies in the file as 00 then
            // F8. Frame 1 covers bytes 14336 to 28671.
            if ((file[i] | file[i + 1] << 8) != word) {
                return false;
            }
        }
        return true;
    }

    kiln::Ref<kiln::GameObject> screen_;
};

// One frame an engine frame at most, one every 0.2 s of the monotonic clock, and exactly 75 whatever the
// frame rate.
TEST_F(CaptureVideoTest, AVideoIsSeventyFiveFramesWhateverTheFrameTime) {
    // At 0.5 s an engine frame, a video frame is due every time, so the 75th comes on engine frame
    // 75. At 0.05 s the 74 intervals of 0.2 s take 14.8 s, which is 296 engine frames.
    struct Case {
        float frameTime;
        int framesToLast;  // engine frames until the 75th video frame
    };
    for (const Case test : {Case{0.5f, 75}, Case{0.05f, 296}}) {
        SCOPED_TRACE(test.frameTime);
        desk().clear();
        // A stored video leaves this timer above zero, so it is cleared to let the second case
        // start without waiting out the cool-down.
        capture().videoButtonHideTimer = 0;
        capture().TakeVideo();
        ASSERT_TRUE(capture().recording);
        // Stopping one engine frame short pins the exact frame on which recording ends, not just
        // the total.
        RunFrames(test.framesToLast - 1, test.frameTime);
        EXPECT_EQ(Frames(), 74);
        EXPECT_TRUE(capture().recording);
        RunFrames(1, test.frameTime);
        EXPECT_EQ(Frames(), 75);
        EXPECT_FALSE(capture().recording);
        EXPECT_EQ(capture().videoButtonHideTimer, 100) << "hidden while the video is stored";
        RunUntilStored(test.frameTime);
        ASSERT_EQ(desk().size(), 1u);
        EXPECT_EQ(VideoFile(desk().front()).size(), 75 * kFrameBytes);
        // Finishes the deferred write before the next case clears the desk and records again.
        RunUntilWritten(save());
    }
}

TEST_F(CaptureVideoTest, AVideoIsStoredFrameByFrameWithTheEntriesOfEveryFifthFrame) {
    // The key quad stands in front of the red one but on the detection layer, so it is counted by
    // the detection passes and leaves the picture plain red.
    KeyQuad("ghosthead", {0, 0});
    kiln::GameObject& back = ColorQuad({1, 0, 0, 1}, {0, 0}, {8, 8}, 3);
    std::vector<Entry> one;
    detectionCamera().SetCullingMask(capture().videoDetectionSettings);
    // One detection pass by hand gives the pixel count to multiply later. The camera first gets
    // the video's culling mask so that this pass sees the same layers as the recording's passes.
    capture().Capture(detectionCamera(), "photoDetect", 1, &one);
    ASSERT_EQ(one.size(), 1u);

    // Counted after the reference pass, so anything that pass allocated is already in the
    // baseline.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t targets = engine().LiveAssetCount("RenderTexture");
    capture().TakeVideo();
    EXPECT_FALSE(ButtonsShown());
    RunFrames(40, 0.5f);
    // Frames 40 on show the view turned green.
    back.GetComponent<kiln::MeshRenderer>()->sharedMaterial()->SetColor({0, 1, 0, 1});
    // 40 + 35 makes the 75 frames, which ends the recording with frames 0 to 39 red and 40 to 74
    // green.
    RunFrames(35, 0.5f);
    ASSERT_FALSE(capture().recording);
    EXPECT_FALSE(ButtonsShown()) << "the buttons come back once the video is stored";
    const int resumes = RunUntilStored();
    // 75 copies, the hand-over, the release and the write, one engine frame each.
    EXPECT_EQ(resumes, 77);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(capture().videoButtonHideTimer, 1);
    EXPECT_TRUE(capture().videoButton->enabled());
    EXPECT_TRUE(capture().videoEvidences.empty());
    EXPECT_TRUE(save().fileWriting);

    ASSERT_EQ(desk().size(), 1u);
    const Evidence& video = desk().front();
    EXPECT_EQ(video.type, "video");
    EXPECT_EQ(video.frameWidth, 56);
    EXPECT_EQ(video.frameHeight, 128);
    ASSERT_EQ(video.focalEvidences.size(), 1u);
    EXPECT_EQ(video.focalEvidences[0].type, "ghosthead");
    // Every fifth of 75 frames gives 15 passes. Their entries merge into one per kind with the
    // pixels summed, which is why the evidence holds a single entry.
    EXPECT_EQ(video.focalEvidences[0].pixels, 15 * one[0].pixels) << "15 passes add up";
    const Bytes file = VideoFile(video);
    ASSERT_EQ(file.size(), 75 * kFrameBytes);
    for (int frame = 0; frame < 75; ++frame) {
        // In RGB565, 0xF800 has just the five red bits set and 0x07E0 just the six green bits.
        EXPECT_TRUE(FrameIs(file, frame, frame < 40 ? 0xF800 : 0x07E0)) << frame;
    }
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), targets);
    RunUntilWritten(save());
}

// The first frame fixes the size for the whole file. Later frames of another size still take up
// their full place as zero words, so the file length and the position of each frame stay the same.
TEST_F(CaptureVideoTest, FramesOfAnotherSizeThanTheFirstAreStoredBlack) {
    ColorQuad({1, 0, 0, 1}, {0, 0}, {8, 8}, 3);
    capture().TakeVideo();
    RunFrames(10, 0.5f);
    // With the height at 128, a 1000 by 2000 screen gives 128 × 1000 / 2000 = 64 pixels across
    // instead of 56.
    engine().screen().SetSize(1000, 2000);  // 64 x 128 frames from here
    RunFrames(65, 0.5f);
    RunUntilStored();
    ASSERT_EQ(desk().size(), 1u);
    EXPECT_EQ(desk().front().frameWidth, 56);
    const Bytes file = VideoFile(desk().front());
    ASSERT_EQ(file.size(), 75 * kFrameBytes);
    for (int frame = 0; frame < 75; ++frame) {
        EXPECT_TRUE(FrameIs(file, frame, frame < 10 ? 0xF800 : 0x0000)) << frame;
    }
    RunUntilWritten(save());
}

TEST_F(CaptureVideoTest, TheIndicatorBlinksAndTheButtonWaitsWhileRecording) {
    capture().TakeVideo();
    RunFrames(1, 0.5f);
    const auto status = [&] { return capture().recStatus->text(); };
    EXPECT_EQ(capture().recStatus->color(), capture().recordColor);
    EXPECT_FALSE(capture().videoButton->enabled());
    EXPECT_FALSE(capture().videoButton->gameObject().activeSelf());
    EXPECT_TRUE(capture().videoButtonTimer->activeSelf());
    EXPECT_EQ(FillOf(capture().videoButtonTimer), 0);
    // The indicator reads the frames taken before this engine frame's own.
    std::string seen;
    for (int frame = 1; frame <= 40; ++frame) {
        RunFrames(1, 0.5f);
        // Any text other than REC or nothing becomes a question mark, so an unexpected status
        // breaks the string comparison.
        seen += status() == "REC" ? 'R' : status().empty() ? '-' : '?';
    }
    // The sign flips every ten video frames. One frame was taken before the loop, so the first
    // pass reads a count of 1: counts 1 to 9 show REC, 10 to 19 are blank, 20 to 29 show REC
    // again, and 40 starts the third showing.
    EXPECT_EQ(seen, "RRRRRRRRR----------RRRRRRRRRR----------R");
    // 41 frames are held by now, but the ring was filled from the 40 that existed before this
    // engine frame took its own.
    EXPECT_FLOAT_EQ(FillOf(capture().videoButtonRing), 40.0f / 75);
    RunFrames(34, 0.5f);
    RunUntilStored();
    EXPECT_EQ(status(), "STOP");
    EXPECT_EQ(capture().recStatus->color(), capture().stopColor);
    // 15 steps of 0.25 s make 3.75 s, just short of the 4 s, and the sixteenth step completes
    // them.
    RunFrames(15, 0.25f);
    EXPECT_FALSE(capture().videoButton->gameObject().activeSelf())
        << "a cool-down of 4 s outside the tutorial";
    RunFrames(1, 0.25f);
    EXPECT_TRUE(capture().videoButton->gameObject().activeSelf());
    RunUntilWritten(save());
}

TEST_F(CaptureVideoTest, AVideoRecordedWhileTheScreenIsHiddenIsStillStored) {
    capture().TakeVideo();
    RunFrames(20, 0.5f);
    screen_->SetActive(false);  // the phone went to the plain view
    RunFrames(55, 0.5f);
    RunUntilStored();
    ASSERT_EQ(desk().size(), 1u);
    EXPECT_EQ(desk().front().type, "video");
    // The screen is still inactive here. Both this check and the next read the objects' own flags,
    // which storing must restore even when nothing is visible.
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(capture().videoButton->enabled());
    RunUntilWritten(save());
}

// The capture's object is meant to stay active, but if it goes inactive its routine ends with the frames
// still held: the video is stored once all the same when it comes back.
TEST_F(CaptureVideoTest, StoringCutShortByTheObjectGoingInactiveIsTakenUpAgain) {
    ColorQuad({1, 0, 0, 1}, {0, 0}, {8, 8}, 3);
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    struct Case {
        const char* name;
        int framesAfterTheLast;
    };
    // An uninterrupted video needs 77 engine frames to store, as an earlier test counts. Cutting
    // in after 10 leaves copies unfinished, and after 75 the evidence is already on the desk with
    // the release still to come.
    for (const Case test : {Case{"while copying", 10}, Case{"once on the desk", 75}}) {
        SCOPED_TRACE(test.name);
        desk().clear();
        capture().videoButtonHideTimer = 0;
        capture().TakeVideo();
        RunFrames(75, 0.5f);
        ASSERT_FALSE(capture().recording);
        RunFrames(test.framesAfterTheLast);
        capture().gameObject().SetActive(false);
        RunFrames(3);
        capture().gameObject().SetActive(true);
        RunUntilStored();
        // Exactly one entry matters most in the second case, where taking the work up again must
        // not add the same video twice.
        ASSERT_EQ(desk().size(), 1u);
        const Bytes file = VideoFile(desk().front());
        ASSERT_EQ(file.size(), 75 * kFrameBytes);
        EXPECT_TRUE(FrameIs(file, 0, 0xF800));
        EXPECT_TRUE(FrameIs(file, 74, 0xF800));
        EXPECT_TRUE(ButtonsShown());
        EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
        RunUntilWritten(save());
    }
}

TEST_F(CaptureVideoTest, ADeskFilledWhileRecordingDropsTheVideo) {
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    capture().TakeVideo();
    RunFrames(30, 0.5f);
    // Fills the slots with default entries after TakeVideo has passed its own check, so the full
    // desk is found only at storing time.
    desk().resize(static_cast<std::size_t>(save().gameData.deskSlots));
    RunFrames(45, 0.5f);
    ASSERT_FALSE(capture().recording);
    // The refusal comes some engine frames after recording ends, so this waits for the banner, for
    // at most 100 frames.
    for (int i = 0; i < 100 && banner().empty(); ++i) {
        RunFrames(1);
    }
    EXPECT_EQ(banner(), "!!!   DESK IS FULL   !!!");
    EXPECT_EQ(capture().videoButtonHideTimer, 1);
    EXPECT_TRUE(capture().videoButton->enabled());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(Frames(), 0);
    EXPECT_TRUE(capture().videoEvidences.empty());
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(desk().size(), std::size_t(save().gameData.deskSlots));
    for (const Evidence& evidence : desk()) {
        EXPECT_NE(evidence.type, "video");
    }
    // A dropped video leaves nothing to save, so no write is started.
    EXPECT_FALSE(save().fileWriting);
    // The next video starts as usual.
    desk().clear();
    capture().TakeVideo();
    EXPECT_TRUE(capture().recording);
}

TEST_F(CaptureVideoTest, AFullDeskRefusesAVideo) {
    desk().resize(static_cast<std::size_t>(save().gameData.deskSlots));
    capture().TakeVideo();
    // Here the refusal comes inside TakeVideo itself, before any button is hidden, so no frames
    // need to run.
    EXPECT_EQ(banner(), "!!!   DESK IS FULL   !!!");
    EXPECT_FALSE(capture().recording);
    EXPECT_TRUE(ButtonsShown());
}

// Each sound plays where the capture's object stands, and a tutorial step that asks for other kinds drops
// the photo but not its shutter or cool-down.
TEST_F(CaptureVideoTest, EachCaptureSoundPlaysAtTheCapturesPose) {
    const auto sound = [](std::string name) {
        return kiln::Template{name, [name](kiln::Scene& scene) -> kiln::GameObject& {
                                  return scene.engine().CreateObject(name);
                              }};
    };
    capture().cameraSound = sound("Shutter");
    capture().recordingStartSound = sound("Record Start");
    capture().recordingEndSound = sound("Record End");
    // A turned pose is needed: with no rotation, a sound created without the capture's rotation
    // would still pass.
    capture().transform().SetRotation(glm::quat(glm::vec3(0, 1, 0)));
    const auto played = [&](const char* name) -> bool {
        const kiln::GameObject* object = engine().Find(name);
        if (object == nullptr) {
            return false;
        }
        EXPECT_EQ(object->transform().position(), capture().transform().position()) << name;
        EXPECT_EQ(object->transform().rotation(), capture().transform().rotation()) << name;
        return true;
    };
    Tutorial::inTutorial = true;
    // The step asks for an orb while the quad in view is a ghosthead, so the photo doesn't match
    // and the desk stays empty.
    Tutorial::tutorial.emplace_back("Photograph the orb", 0.05f, nullptr, "evidenceghostorb", glm::vec3(0),
                                    glm::vec3(0), "", 0);
    KeyQuad("ghosthead", {0, 0});
    capture().TakePhoto();
    EXPECT_TRUE(desk().empty());
    EXPECT_EQ(capture().cameraButtonHideTimer, 1);
    EXPECT_TRUE(played("Shutter"));
    // These are static members, so the tutorial is switched off here to let the video below run
    // under the ordinary rules.
    Tutorial::inTutorial = false;
    RunUntilWritten(save());
    capture().TakeVideo();
    EXPECT_TRUE(played("Record Start"));
    EXPECT_FALSE(played("Record End"));
    RunFrames(75, 0.5f);
    EXPECT_TRUE(played("Record End"));
    RunUntilStored();
    RunUntilWritten(save());
}

TEST_F(CaptureVideoTest, FramesStillHeldGoWithTheCapture) {
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    capture().TakeVideo();
    RunFrames(20, 0.5f);
    // Each held video frame owns one texture, so 20 frames raise the count by 20 and destroying
    // the object must bring it back down.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures + 20);
    engine().Destroy(capture().gameObject());
    RunFrames(1);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
}

}  // namespace
}  // namespace wispdeck::testing
