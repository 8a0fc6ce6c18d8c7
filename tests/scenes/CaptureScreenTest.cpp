/*
 * Tests the capture in the game's own scene, from how it is wired to the phone to what a press
 * changes on the rendered screen. The capture's object lies outside the phone, while its buttons,
 * timers and indicator are parts of the camera and video screens, so the tests look at both ends.
 * The buttons stay hidden until ghost vision is on, so a test turns it on and lets the screen grow
 * in before it presses. The results are then read from the capture, the save and the pixels of the
 * screen image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/ArMeshManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "evidence/AudioInput.h"
#include "evidence/EvidenceCapture.h"
#include "phone/ButtonBlocker.h"
#include "scenes/CaptureRig.h"
#include "scenes/SoundTemplates.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

class CaptureScreen : public GameSceneTest {
protected:
    CaptureScreen() {
        Frames(1);
        SkipPrompts();
        Frames(2);
    }

    // Found by the object's name and not through the hub, so that the hub's own captureScript can
    // be checked against it.
    EvidenceCapture& capture() {
        return *engine().Find(std::string(CaptureRig::kObject))->GetComponent<EvidenceCapture>();
    }
    // Any id other than "camera" gives the video screen, so pass only these two.
    kiln::GameObject& ScreenOf(std::string_view id) {
        return id == "camera" ? *phone().cameraUI : *phone().videoUI;
    }
    // A missing part throws with its name, which fails the test with a readable message instead of
    // reading through null.
    kiln::GameObject& Part(std::string_view id, std::string_view name) {
        kiln::Transform* found = ScreenOf(id).transform().Find(name);
        if (found == nullptr) {
            throw std::runtime_error("the screen has no part " + std::string(name));
        }
        return found->gameObject();
    }
    // The phone on screen `id`, grown in fully by default, so that a press lands where it aims.
    void Show(const char* id, int frames = 40) {
        // A plain assignment; the phone acts on it while the frames run.
        phone().currentMenu = id;
        Frames(frames);
    }
    // This is the renderer's own image by reference, so a caller that keeps it sees later frames
    // and not a snapshot.
    const kiln::PixelBuffer& ScreenImage() { return engine().GetService<kiln::Renderer>().screenImage(); }
};

TEST_F(CaptureScreen, TheCaptureLivesOutsideThePhoneWithADetectionCameraThatNeverDrawsByItself) {
    EvidenceCapture& rig = capture();
    EXPECT_EQ(hub().captureScript, kiln::Ref<EvidenceCapture>(rig));
    EXPECT_EQ(rig.controlScript, kiln::Ref<Controller>(hub()));
    EXPECT_FALSE(rig.transform().IsChildOf(phone().transform()));
    // A recording goes on whatever screen the phone turns to.
    for (const char* id : {"camera", "video", "default", "stash", "shop", "none"}) {
        // Two frames are enough because nothing is pressed here, so the screen need not be fully
        // grown.
        Show(id, 2);
        EXPECT_TRUE(rig.gameObject().activeInHierarchy()) << id;
        EXPECT_TRUE(rig.enabled()) << id;
    }

    ASSERT_TRUE(rig.mainCam);
    ASSERT_TRUE(rig.detectionCam);
    const kiln::Camera& main = *rig.mainCam;
    const kiln::Camera& detection = *rig.detectionCam;
    EXPECT_EQ(engine().GetService<kiln::Renderer>().mainCamera(), &main);
    // Disabled and without a target, it stays out of the normal drawing. The solid black it clears
    // to is the background that the colour matching skips.
    EXPECT_FALSE(detection.enabled());
    EXPECT_FALSE(detection.targetTexture());
    EXPECT_EQ(detection.clearFlags(), kiln::CameraClearFlags::SolidColor);
    EXPECT_EQ(detection.backgroundColor(), kiln::Color::Black());
    EXPECT_EQ(detection.pixelHeight(), main.pixelHeight()) << "the screen's size between captures";
    // The player's view draws what the capture's own setting says, and the scanned room only hides.
    EXPECT_EQ(main.cullingMask(), rig.mainSettings);
    ASSERT_TRUE(hub().meshManager);
    EXPECT_EQ(hub().meshManager->meshMaterial()->shader(), kiln::ShaderKind::DepthOnly);

    EXPECT_EQ(rig.cameraSound.name, SoundTemplates::kShutter);
    EXPECT_EQ(rig.recordingStartSound.name, SoundTemplates::kRecordStart);
    EXPECT_EQ(rig.recordingEndSound.name, SoundTemplates::kRecordEnd);
    EXPECT_TRUE(rig.ghostheadMat);
    ASSERT_TRUE(rig.cameraFlash);
    // Clear from the start, or a flash would show when the scene opens.
    EXPECT_EQ(rig.cameraFlash->color().a, 0);
    EXPECT_FALSE(rig.audioScript) << "the recorder is not built yet";
}

TEST_F(CaptureScreen, EachScreenHandsTheCaptureItsButtonsTimersAndIndicator) {
    EvidenceCapture& rig = capture();
    // The members refer to the rig's own fields, so they show what the scene wired in and hold
    // only while the rig lives.
    struct Case {
        const char* screen;
        const char* button;
        const kiln::Ref<kiln::ui::Button>& field;
        const kiln::Ref<kiln::GameObject>& timer;
        const kiln::Ref<kiln::GameObject>& back;
    };
    const Case cases[] = {
        {"camera", "capture", rig.cameraButton, rig.cameraButtonTimer, rig.cameraButtonTimerBack},
        {"video", "record", rig.videoButton, rig.videoButtonTimer, rig.videoButtonTimerBack},
    };
    // Filled as camera button, camera close, video button, video close. The comparison below goes
    // by order as well, so hideDuringRecording has to list them in the same way.
    std::vector<kiln::GameObject*> hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(c.field);
        EXPECT_EQ(&c.field->gameObject(), &Part(c.screen, c.button));
        EXPECT_FALSE(c.field->gameObject().activeSelf()) << "hidden until ghost vision is on";
        const ButtonBlocker* gate = c.field->GetComponent<ButtonBlocker>();
        ASSERT_NE(gate, nullptr);
        // Both buttons are gated by the same action, "capture", though the one on the video screen
        // is named "record".
        EXPECT_EQ(gate->myAction, "capture");
        for (const kiln::Ref<kiln::GameObject>& part : {c.timer, c.back}) {
            ASSERT_TRUE(part);
            EXPECT_FALSE(part->activeSelf());
            const kiln::ui::Image* image = part->GetComponent<kiln::ui::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_FALSE(image->raycastTarget()) << "a press during the cool-down falls through to nothing";
        }
        // The cool-down is drawn through fillAmount, which takes effect only on a Filled image.
        EXPECT_EQ(c.timer->GetComponent<kiln::ui::Image>()->type(), kiln::ui::ImageType::Filled);
        EXPECT_EQ(ScreenOf(c.screen).GetComponent<kiln::ui::Image>(), nullptr) << "the AR view shows through";
        hidden.push_back(&c.field->gameObject());
        hidden.push_back(&Part(c.screen, "close"));
    }
    std::vector<kiln::GameObject*> listed;
    for (const kiln::Ref<kiln::GameObject>& object : rig.hideDuringRecording) {
        listed.push_back(object.get());
    }
    EXPECT_EQ(listed, hidden);

    ASSERT_TRUE(rig.videoButtonRing);
    EXPECT_EQ(rig.videoButtonRing->GetComponent<kiln::ui::Image>()->type(), kiln::ui::ImageType::Filled);
    EXPECT_EQ(rig.videoButtonRing->GetComponent<kiln::ui::Image>()->fillAmount(), 0);
    ASSERT_TRUE(rig.recStatus);
    EXPECT_EQ(rig.recStatus->text(), "STOP");
    ASSERT_TRUE(rig.recSymbolImage);
    ASSERT_TRUE(rig.recordSymbol);
    ASSERT_TRUE(rig.stopSymbol);
    EXPECT_NE(rig.recordSymbol, rig.stopSymbol);
    // The stop symbol is the resting state; a recording swaps in recordSymbol and puts this one
    // back at the end. If the two were the same, the indicator could not tell them apart.
    EXPECT_EQ(rig.recSymbolImage->sprite(), rig.stopSymbol);
    EXPECT_NE(rig.recordColor, rig.stopColor);

    ASSERT_TRUE(rig.flashImage);
    EXPECT_FALSE(rig.flashImage->raycastTarget());
    EXPECT_EQ(rig.flashImage->color().a, 0);
}

// The brightest channel of a pixel of the screen, 0 to 255.
int Brightest(const kiln::PixelBuffer& image, int x, int y) {
    const kiln::Color c = kiln::UnpackColor(image.at(x, y));
    // Adding a half before the cast rounds to the nearest value, where the cast alone would cut:
    // 127.5 becomes 128.
    return static_cast<int>(255 * std::max({c.r, c.g, c.b}) + 0.5f);
}

TEST_F(CaptureScreen, TheButtonsShowOnceGhostVisionIsOnAndAPressOfCapturePhotographsWithAFlash) {
    EvidenceCapture& rig = capture();
    Show("camera");
    EXPECT_FALSE(rig.cameraButton->gameObject().activeSelf());
    EXPECT_FALSE(rig.cameraButtonTimer->activeSelf());
    hub().ghostVisionActive = true;
    // The camera comes last, so that its screen is the one open for the press below.
    for (const char* id : {"video", "camera"}) {
        Show(id);
        // id is a plain character pointer; making one side a string_view compares the text and not
        // the addresses.
        const kiln::ui::Button& button =
            id == std::string_view("camera") ? *rig.cameraButton : *rig.videoButton;
        EXPECT_TRUE(button.gameObject().activeInHierarchy()) << id;
        EXPECT_FALSE(
            (id == std::string_view("camera") ? rig.cameraButtonTimer : rig.videoButtonTimer)->activeSelf());
    }
    const kiln::PixelBuffer& screen = ScreenImage();
    const int cx = screen.width() / 2;
    const int cy = screen.height() / 2;
    // Kept as a number, because screen itself changes with each frame drawn.
    const int before = Brightest(screen, cx, cy);

    ASSERT_TRUE(PressNamed(engine(), "capture"));
    ASSERT_EQ(save().gameData.deskEvidence.size(), 1u);
    EXPECT_EQ(save().gameData.deskEvidence.front().type, "photo");
    // The whole phone goes white and fades back within a second; the button waits out its cool-down.
    EXPECT_GT(rig.flashImage->color().a, 0.9f);
    // Just under the full 255, which leaves room for a little fading by the time the pixels are
    // read. The point near the corner shows that the flash covers more than the middle.
    EXPECT_GE(Brightest(screen, cx, cy), 245);
    EXPECT_GE(Brightest(screen, 10, 10), 245);
    EXPECT_FALSE(rig.cameraButton->gameObject().activeSelf());
    EXPECT_TRUE(rig.cameraButtonTimer->activeSelf());
    EXPECT_TRUE(rig.cameraButtonTimerBack->activeSelf());
    // Long enough for the flash to clear, but not for the cool-down, so the timer is still there
    // to be read.
    Frames(70);
    EXPECT_EQ(rig.flashImage->color().a, 0);
    EXPECT_NEAR(Brightest(screen, cx, cy), before, 40);
    // The wait is four seconds outside the tutorial, so a fill above 0.2 means that more than 0.8
    // seconds have passed.
    EXPECT_GT(rig.cameraButtonTimer->GetComponent<kiln::ui::Image>()->fillAmount(), 0.2f);
}

TEST_F(CaptureScreen, TheFlashOverTheWholePhoneNeverTakesATouch) {
    hub().ghostVisionActive = true;
    Show("camera");
    ASSERT_TRUE(PressNamed(engine(), "capture"));
    // The overlay must still be nearly opaque when the next press lands, or the tap would prove
    // nothing about the flash.
    ASSERT_GT(capture().flashImage->color().a, 0.9f);
    // The close control lies under the flash: the tap reaches it.
    ASSERT_TRUE(PressNamed(engine(), "close"));
    // Gives the phone time to act on the tap before its menu is read.
    Frames(2);
    EXPECT_NE(phone().currentMenu, "camera");
}

TEST_F(CaptureScreen, ARecordingLightsTheIndicatorAndHidesTheWayOutUntilTheVideoIsStored) {
    EvidenceCapture& rig = capture();
    hub().ghostVisionActive = true;
    Show("video");
    ASSERT_TRUE(PressNamed(engine(), "record"));
    // Lets the recording get under way, so that the ring has some fill to show.
    Frames(20);
    ASSERT_TRUE(rig.recording);
    EXPECT_FALSE(Part("video", "close").activeSelf());
    // The camera screen's control is hidden as well, though it is not the open screen, because
    // hideDuringRecording holds the parts of both.
    EXPECT_FALSE(Part("camera", "close").activeSelf());
    EXPECT_EQ(rig.recSymbolImage->sprite(), rig.recordSymbol);
    EXPECT_GT(rig.videoButtonRing->GetComponent<kiln::ui::Image>()->fillAmount(), 0);
    // The indicator's dot is red on the screen.
    const kiln::PixelBuffer& screen = ScreenImage();
    // At the top left of the 1080 x 2400 canvas, 110 across and 180 down.
    const kiln::Color dot =
        kiln::UnpackColor(screen.at(110 * screen.width() / 1080, 2220 * screen.height() / 2400));
    // Image rows count from the bottom, so 180 down was read at row 2400 - 180 = 2220, scaled to
    // the real screen size like the column. Bounds are used in place of an exact colour.
    EXPECT_GT(dot.r, 0.8f);
    EXPECT_LT(dot.g, 0.4f);
    // Frames paced at a fifth of a second come one per engine frame: 75 frames, then the hand-over.
    for (int i = 0; i < 400 && !Part("video", "close").activeSelf(); ++i) {
        // The close control coming back is the sign that the video is stored. The 400 frames are
        // only a cap: a recording that never ends fails the checks below and does not hang the
        // test.
        Frames(1, 0.2f);
    }
    EXPECT_FALSE(rig.recording);
    EXPECT_TRUE(Part("video", "close").activeSelf());
    // Fatal on failure, since the next line reads the first entry.
    ASSERT_EQ(save().gameData.deskEvidence.size(), 1u);
    EXPECT_EQ(save().gameData.deskEvidence.front().type, "video");
    EXPECT_EQ(rig.recSymbolImage->sprite(), rig.stopSymbol);
}

}  // namespace
}  // namespace wispdeck::testing
