#include <gtest/gtest.h>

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

namespace wispdeck::testing {
namespace {

class CaptureScreen : public GameSceneTest {
protected:
    CaptureScreen() {
        Frames(1);
        SkipPrompts();
        Frames(2);
    }

    EvidenceCapture& capture() {
        return *engine().Find(std::string(CaptureRig::kObject))->GetComponent<EvidenceCapture>();
    }
    kiln::GameObject& ScreenOf(std::string_view id) {
        return id == "camera" ? *phone().cameraUI : *phone().videoUI;
    }
    kiln::GameObject& Part(std::string_view id, std::string_view name) {
        kiln::Transform* found = ScreenOf(id).transform().Find(name);
        if (found == nullptr) {
            throw std::runtime_error("the screen has no part " + std::string(name));
        }
        return found->gameObject();
    }
    void Show(const char* id) {
        phone().currentMenu = id;
        Frames(3);
    }
    const kiln::PixelBuffer& ScreenImage() { return engine().GetService<kiln::Renderer>().screenImage(); }
};

TEST_F(CaptureScreen, TheCaptureLivesOutsideThePhoneWithADetectionCameraThatNeverDrawsByItself) {
    EvidenceCapture& rig = capture();
    EXPECT_EQ(hub().captureScript, kiln::Ref<EvidenceCapture>(rig));
    EXPECT_EQ(rig.controlScript, kiln::Ref<Controller>(hub()));
    EXPECT_FALSE(rig.transform().IsChildOf(phone().transform()));
    // A recording goes on whatever screen the phone turns to.
    for (const char* id : {"camera", "video", "default", "stash", "shop", "none"}) {
        Show(id);
        EXPECT_TRUE(rig.gameObject().activeInHierarchy()) << id;
        EXPECT_TRUE(rig.enabled()) << id;
    }

    ASSERT_TRUE(rig.mainCam);
    ASSERT_TRUE(rig.detectionCam);
    const kiln::Camera& main = *rig.mainCam;
    const kiln::Camera& detection = *rig.detectionCam;
    EXPECT_EQ(engine().GetService<kiln::Renderer>().mainCamera(), &main);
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
    EXPECT_EQ(rig.cameraFlash->color().a, 0);
    EXPECT_FALSE(rig.audioScript) << "the recorder is not built yet";
}

TEST_F(CaptureScreen, EachScreenHandsTheCaptureItsButtonsTimersAndIndicator) {
    EvidenceCapture& rig = capture();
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
    std::vector<kiln::GameObject*> hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(c.field);
        EXPECT_EQ(&c.field->gameObject(), &Part(c.screen, c.button));
        EXPECT_FALSE(c.field->gameObject().activeSelf()) << "hidden until ghost vision is on";
        const ButtonBlocker* gate = c.field->GetComponent<ButtonBlocker>();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->myAction, "capture");
        for (const kiln::Ref<kiln::GameObject>& part : {c.timer, c.back}) {
            ASSERT_TRUE(part);
            EXPECT_FALSE(part->activeSelf());
            const kiln::ui::Image* image = part->GetComponent<kiln::ui::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_FALSE(image->raycastTarget()) << "a press during the cool-down falls through to nothing";
        }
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
    EXPECT_EQ(rig.recSymbolImage->sprite(), rig.stopSymbol);
    EXPECT_NE(rig.recordColor, rig.stopColor);

    ASSERT_TRUE(rig.flashImage);
    EXPECT_FALSE(rig.flashImage->raycastTarget());
    EXPECT_EQ(rig.flashImage->color().a, 0);
}

}  // namespace
}  // namespace wispdeck::testing
