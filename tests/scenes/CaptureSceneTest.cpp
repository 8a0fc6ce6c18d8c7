#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "evidence/Evidence.h"
#include "evidence/EvidenceCapture.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

// The capture in the game's own scene, its buttons pressed through the phone.
class CaptureScene : public GameSceneTest {
protected:
    CaptureScene() {
        Frames(1);
        SkipPrompts();
        Frames(2);
        hub().ghostVisionActive = true;
    }

    EvidenceCapture& capture() { return *hub().captureScript; }
    bool ButtonsShown() {
        for (const kiln::Ref<kiln::GameObject>& object : capture().hideDuringRecording) {
            if (!object->activeSelf()) {
                return false;
            }
        }
        return !capture().hideDuringRecording.empty();
    }
};

// The phone leaves the video screen for the plain view whenever the game clock is lost; the recording
// carries on behind it, and the screen has its buttons back when it next opens.
TEST_F(CaptureScene, AVideoGoesOnWhenThePhoneTurnsToThePlainView) {
    phone().currentMenu = "video";
    Frames(40);
    ASSERT_TRUE(PressNamed(engine(), "record"));
    Frames(10, 0.2f);
    ASSERT_TRUE(capture().recording);
    EXPECT_FALSE(ButtonsShown());
    phone().SetCurrentMenu("default");
    Frames(5, 0.2f);
    EXPECT_NE(phone().currentMenu, "video");
    EXPECT_FALSE(phone().videoUI->activeInHierarchy());
    for (int i = 0; i < 400 && !(ButtonsShown() && capture().videoButton->enabled()); ++i) {
        Frames(1, 0.2f);
    }
    ASSERT_EQ(save().gameData.deskEvidence.size(), 1u);
    const Evidence& video = save().gameData.deskEvidence.front();
    EXPECT_EQ(video.type, "video");
    EXPECT_EQ(video.frameHeight, 128);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(capture().videoButton->enabled());
    EXPECT_TRUE(capture().currentVideoFrames.empty());

    // Past the cool-down, the video screen opens with its record button ready.
    Frames(25, 0.2f);
    phone().currentMenu = "video";
    Frames(40);
    EXPECT_TRUE(capture().videoButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(capture().videoButtonTimer->activeSelf());
    Settle();
}

}  // namespace
}  // namespace wispdeck::testing
