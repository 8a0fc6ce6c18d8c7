/*
 * Takes photos of a small made scene and checks the result from the render to the stored file,
 * along with the flash and the button's cool-down. A photo ends as an Evidence on the save's desk
 * and a file in the Media folder named by its id, and the tests read both. Tests that need only
 * the stored result call Photo; those that follow the flash or the timer call TakePhoto and step
 * the frames themselves. Asset counts taken before and after show whether images and targets are
 * released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "evidence/Evidence.h"
#include "phone/Tutorial.h"
#include "tests/scenes/CaptureTest.h"

namespace wispdeck::testing {
namespace {

using Entry = EvidenceCapture::FocalEvidence;
using Bytes = std::vector<std::uint8_t>;

class CapturePhotoTest : public CaptureTest {
protected:
    // Gives the first entry of the kind, or null if there is none. The pointer leads into the
    // evidence's own list, so it holds only while that list and the desk stay unchanged.
    const Entry* Find(const Evidence& evidence, const std::string& kind) const {
        const auto& entries = evidence.focalEvidences;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& entry) { return entry.type == kind; });
        return found == entries.end() ? nullptr : &*found;
    }
    // The result of the read is not passed on, so a caller has to check the size before it indexes
    // into the bytes.
    Bytes MediaFile(const Evidence& evidence, const char* ext) const {
        Bytes bytes;
        kiln::Files::ReadBytes(folder / "Media" / (evidence.id + ext), bytes, 1 << 30);
        return bytes;
    }
    float FlashAlpha() { return capture().flashImage->color().a; }
};

// A quad 0.5 m wide 2 m ahead covers about 28 x 28 of the 128 x 128 detection pixels at a 60-degree view.
TEST_F(CapturePhotoTest, APhotoFindsTheKindsInViewOnTheDetectionLayerOnly) {
    KeyQuad("ghosthead", {-0.4f, 0});
    KeyQuad("handprint", {0.4f, 0.3f});
    // Drawn in a key colour, but not for the detection camera.
    ColorQuad(KeyColors::kTable[11].color(), {0, -0.6f}, {0.5f, 0.5f});
    Photo();
    // Fatal on failure, because front() of an empty desk is undefined.
    ASSERT_EQ(desk().size(), 1u);
    const Evidence& photo = desk().front();
    EXPECT_EQ(photo.type, "photo");
    ASSERT_EQ(photo.focalEvidences.size(), 2u);
    const Entry* head = Find(photo, "ghosthead");
    const Entry* hand = Find(photo, "handprint");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(hand, nullptr);
    // 28 x 28 is 784 pixels; the bounds leave room for how the edges fall on the pixel grid.
    for (const Entry* entry : {head, hand}) {
        EXPECT_GT(entry->pixels, 600) << entry->type;
        EXPECT_LT(entry->pixels, 950) << entry->type;
    }
    // The running centre ends near the quad's last rows, towards its top right.
    EXPECT_GT(head->x, 32);
    // A metre is about 55 pixels at this distance, so the middles lie near 64 - 22 = 42 and 64 +
    // 22 = 86. Half a quad, 14 pixels, either way stays within these bounds.
    EXPECT_LT(head->x, 64);
    EXPECT_GT(hand->x, 64);
    EXPECT_LT(hand->x, 104);
    EXPECT_GT(hand->y, head->y);
    EXPECT_GT(photo.score, 0);
    // The working list is empty again, so this photo's entries cannot turn up in the next one.
    EXPECT_TRUE(capture().photoEvidences.empty());
    EXPECT_FALSE(capture().analysisRunning);
}

TEST_F(CapturePhotoTest, TheDetectionCameraTakesTheMainCamerasViewBeforeEachCapture) {
    // Off to the side of where the detection camera starts, and seen through a narrower lens.
    KeyQuad("ghostorb", {3, 0});
    mainCamera().transform().SetPosition({3, 0, 0});
    // The tangent of half the angle drops from 0.577 to 0.268, so the quad looks about 2.15 times
    // as wide: 28 pixels become 60, and the area about 3600.
    mainCamera().SetFieldOfView(30);
    mainCamera().SetNearClipPlane(0.1f);
    mainCamera().SetFarClipPlane(50);
    // Clearing depth alone keeps the colours already in a target; the photo has to come out right
    // even when the camera is found in this state.
    detectionCamera().SetClearFlags(kiln::CameraClearFlags::Depth);
    Photo();
    ASSERT_EQ(desk().size(), 1u);
    const Entry* orb = Find(desk().front(), "ghostorb");
    ASSERT_NE(orb, nullptr);
    // About 60 x 60 pixels at half the view angle.
    EXPECT_GT(orb->pixels, 3000);
    EXPECT_LT(orb->pixels, 4200);
    EXPECT_EQ(detectionCamera().transform().position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(detectionCamera().fieldOfView(), 30);
    EXPECT_EQ(detectionCamera().nearClipPlane(), 0.1f);
    EXPECT_EQ(detectionCamera().farClipPlane(), 50);
    EXPECT_FALSE(detectionCamera().targetTexture()) << "no target between captures";
    EXPECT_EQ(mainCamera().cullingMask(), capture().mainSettings);
}

TEST_F(CapturePhotoTest, AnEmptyViewStoresThePhotoWithNoEntries) {
    Photo();
    ASSERT_EQ(desk().size(), 1u);
    EXPECT_TRUE(desk().front().focalEvidences.empty());
    // 228 x 512 pixels of two bytes each make 233472 bytes, written even when nothing was found.
    EXPECT_EQ(MediaFile(desk().front(), ".photo").size(), std::size_t{228} * 512 * 2);
}

TEST_F(CapturePhotoTest, PicturesAreWholeMultiplesOfFourAtEveryScreen) {
    struct Case {
        int width;
        int height;
        std::pair<int, int> photo;
        std::pair<int, int> frame;
    };
    // The argument is the height. The width follows the screen's shape and is cut down to a
    // multiple of four: 512 * 1080 / 2400 = 230.4 gives 228, and 128 * 1080 / 2400 = 57.6 gives
    // 56.
    const Case cases[] = {
        {1080, 2400, {228, 512}, {56, 128}},
        {540, 1200, {228, 512}, {56, 128}},
        {1000, 2000, {256, 512}, {64, 128}},
        // A float scale of 512 / 1283 lands a hair under 128 quarters and would give 508.
        {577, 1283, {228, 512}, {56, 128}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
        engine().screen().SetSize(test.width, test.height);
        EXPECT_EQ(capture().PictureSize(512), test.photo);
        EXPECT_EQ(capture().PictureSize(128), test.frame);
    }
    // The loop leaves the screen at its last case, so a known size is set before the real photo.
    engine().screen().SetSize(1080, 2400);
    Photo();
    ASSERT_EQ(desk().size(), 1u);
    EXPECT_EQ(desk().front().frameWidth, 228);
    EXPECT_EQ(desk().front().frameHeight, 512);
}

// Red over the lower half of the view and green over the upper: the file is the photo's RGB565 words,
// little-endian, bottom row first, and nothing else.
TEST_F(CapturePhotoTest, ThePhotoFileIsThePicturesRawWordsBottomRowFirst) {
    // Each quad is 4 wide and 2 high with its centre one unit from the axis, so the two meet in
    // the middle of the view and leave no background showing.
    ColorQuad({1, 0, 0, 1}, {0, -1}, {4, 2});
    ColorQuad({0, 1, 0, 1}, {0, 1}, {4, 2});
    Photo();
    ASSERT_EQ(desk().size(), 1u);
    const Bytes file = MediaFile(desk().front(), ".photo");
    ASSERT_EQ(file.size(), std::size_t{228} * 512 * 2);
    // The low byte comes first, so 0xF800 is stored as 00 F8. Full red fills the top five bits and
    // full green the middle six, 0x07E0.
    const auto word = [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * 228 + std::size_t(x)) * 2;
        return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
    };
    // The sampled rows stop at 250 and start again at 262, clear of the border near 256, which may
    // fall a row to either side.
    for (int y : {0, 100, 250}) {
        for (int x : {0, 114, 227}) {
            EXPECT_EQ(word(x, y), 0xF800) << x << ", " << y;
        }
    }
    for (int y : {262, 400, 511}) {
        for (int x : {0, 114, 227}) {
            EXPECT_EQ(word(x, y), 0x07E0) << x << ", " << y;
        }
    }
    // Every row is one colour, red rows below green ones.
    int firstGreen = -1;
    for (int y = 0; y < 512; ++y) {
        const std::uint16_t row = word(0, y);
        for (int x = 1; x < 228; ++x) {
            ASSERT_EQ(word(x, y), row) << x << ", " << y;
        }
        if (row == 0x07E0 && firstGreen < 0) {
            firstGreen = y;
        }
        // Once firstGreen is set, a red row higher up fails here, and so does a row of any third
        // colour.
        ASSERT_EQ(row, firstGreen < 0 ? 0xF800 : 0x07E0) << y;
    }
    EXPECT_NEAR(firstGreen, 256, 1);
}

TEST_F(CapturePhotoTest, AFullDeskRefusesBeforeAnythingIsRendered) {
    KeyQuad("ghosthead", {0, 0});
    // Blank entries fill the desk to exactly deskSlots, the size at which a photo is refused.
    desk().resize(static_cast<std::size_t>(save().gameData.deskSlots));
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t targets = engine().LiveAssetCount("RenderTexture");
    // A refusal must leave the cool-down as it was, or the player would wait for a photo that was
    // never taken.
    const float coolDown = capture().cameraButtonHideTimer;
    capture().TakePhoto();
    EXPECT_EQ(banner(), "!!!   DESK IS FULL   !!!");
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), targets);
    EXPECT_EQ(capture().cameraButtonHideTimer, coolDown);
    EXPECT_EQ(capture().cameraFlash->color().a, 0);
    EXPECT_EQ(desk().size(), std::size_t(save().gameData.deskSlots));
    // One frame more, so that a flash or a hidden button that only shows up in the update would be
    // caught too.
    RunFrames(1);
    EXPECT_EQ(FlashAlpha(), 0);
    EXPECT_TRUE(capture().cameraButton->gameObject().activeSelf());
    EXPECT_FALSE(save().fileWriting);
}

TEST_F(CapturePhotoTest, TheFlashStartsOpaqueAndClearsInASecond) {
    capture().TakePhoto();
    EXPECT_EQ(capture().cameraFlash->color().a, 100);
    // The first frame shows the overlay at 1 and each later one takes off 0.125, so seven more
    // leave 0.125 and the ninth reaches 0. An eighth is exact in binary, which is why plain
    // equality works.
    RunFrames(1, 0.125f);
    EXPECT_EQ(FlashAlpha(), 1) << "the overlay starts fully white";
    RunFrames(7, 0.125f);
    EXPECT_EQ(FlashAlpha(), 0.125f);
    RunFrames(1, 0.125f);
    EXPECT_EQ(FlashAlpha(), 0);
    EXPECT_EQ(capture().flashImage->color().r, 1) << "the overlay keeps the flash's colour";
}

TEST_F(CapturePhotoTest, TheCameraButtonCoolsDownFasterInTheTutorial) {
    struct Case {
        bool tutorial;
        int framesToReady;  // of 0.125 s
    };
    // The timer runs from 1 to 0 in both cases: 4 frames are half a second, 32 are four seconds.
    // inTutorial is static and outlives the test, so the false case comes last and leaves it off.
    for (const Case test : {Case{true, 4}, Case{false, 32}}) {
        SCOPED_TRACE(test.tutorial ? "tutorial" : "game");
        Tutorial::inTutorial = test.tutorial;
        // The second round must not inherit the photo or the timer of the first.
        desk().clear();
        capture().cameraButtonHideTimer = 0;
        capture().TakePhoto();
        EXPECT_EQ(capture().cameraButtonHideTimer, 1);
        RunFrames(test.framesToReady - 1, 0.125f);
        EXPECT_FALSE(capture().cameraButton->gameObject().activeSelf());
        EXPECT_TRUE(capture().cameraButtonTimer->activeSelf());
        EXPECT_TRUE(capture().cameraButtonTimerBack->activeSelf());
        const float left = capture().cameraButtonHideTimer;
        EXPECT_GT(left, 0);
        // The fill grows as the timer falls: with 0.25 left, the image is three quarters full.
        EXPECT_FLOAT_EQ(FillOf(capture().cameraButtonTimer), 1 - left);
        RunFrames(1, 0.125f);
        EXPECT_TRUE(capture().cameraButton->gameObject().activeSelf());
        EXPECT_FALSE(capture().cameraButtonTimer->activeSelf());
        EXPECT_FALSE(capture().cameraButtonTimerBack->activeSelf());
        // Lets the save finish writing before the next round changes the desk again.
        RunUntilWritten(save());
    }
}

TEST_F(CapturePhotoTest, ButtonsAreLeftAloneWithoutGhostVision) {
    hub().ghostVisionActive = false;
    // Both are switched off by hand, so an update that touched them without ghost vision would
    // switch the ready button back on. That is what happens one frame after the vision returns.
    capture().cameraButton->gameObject().SetActive(false);
    capture().cameraButtonTimer->SetActive(false);
    RunFrames(2);
    EXPECT_FALSE(capture().cameraButton->gameObject().activeSelf());
    EXPECT_FALSE(capture().cameraButtonTimer->activeSelf());
    hub().ghostVisionActive = true;
    RunFrames(1);
    EXPECT_TRUE(capture().cameraButton->gameObject().activeSelf());
}

TEST_F(CapturePhotoTest, APhotoReleasesEveryImageAndTargetItMade) {
    KeyQuad("handprint", {0, 0});
    // Counted once the quad exists, so only what the photo itself makes and keeps can change the
    // numbers.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t targets = engine().LiveAssetCount("RenderTexture");
    Photo();
    ASSERT_EQ(desk().size(), 1u);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), targets);
}

}  // namespace
}  // namespace wispdeck::testing
