/*
 * Tests the two overlays drawn above the phone: an error banner that opens by widening its x
 * scale, and a popup that slides in at the top of the screen. Both are started by one call and
 * then advance with the frames, so the tests count frames to place themselves within the
 * animation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "phone/NotificationsOverlay.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class NotificationsOverlayTest : public kiln::testing::KilnTest {
protected:
    NotificationsOverlayTest() {
        engine().RegisterTemplate("error", [](kiln::Scene& scene) -> kiln::GameObject& {
            return scene.engine().CreateObject("error sound");
        });
        kiln::GameObject& object = engine().CreateUiObject("Notifications");
        overlay_ = object.AddComponent<NotificationsOverlay>();
        overlay_->errorSound = engine().GetTemplate("error");
        kiln::GameObject& banner = engine().CreateUiObject("ErrorBanner");
        banner.transform().SetParent(&object.transform(), false);
        overlay_->errorPopup = banner;
        overlay_->errorText = engine().CreateUiObject("ErrorText").AddComponent<kiln::ui::Text>();
        kiln::GameObject& popup = engine().CreateUiObject("Popup");
        overlay_->popup = dynamic_cast<kiln::RectTransform*>(&popup.transform());
        overlay_->popupText = engine().CreateUiObject("PopupText").AddComponent<kiln::ui::Text>();
    }

    // The banner's x scale is its degree of opening: 0 is closed, 1 fully open.
    float Width() const { return overlay_->errorPopup->transform().localScale().x; }

    kiln::Ref<NotificationsOverlay> overlay_;
};

TEST_F(NotificationsOverlayTest, AnErrorShowsInItsFrameForFiveSecondsAndASecondOneStartsOver) {
    overlay_->DisplayError("DESK IS FULL");
    EXPECT_EQ(overlay_->errorText->text(), "!!!   DESK IS FULL   !!!");
    // The call itself sets the text, closes the banner to 0 and makes the sound object; widening
    // waits for the frames.
    EXPECT_EQ(Width(), 0);
    EXPECT_NE(engine().Find("error sound"), nullptr);
    RunFrames(15, 0.02f);  // 0.2 s opens it
    EXPECT_FLOAT_EQ(Width(), 1);
    RunFrames(100, 0.02f);
    overlay_->DisplayError("NO INTERNET");
    EXPECT_EQ(Width(), 0);
    EXPECT_EQ(overlay_->errorText->text(), "!!!   NO INTERNET   !!!");
    // 249 frames are 4.98 s after the second call. The first call came 2.3 s before it, so its own
    // five seconds would have run out 2.7 s in, and the banner would be shut by now.
    RunFrames(249, 0.02f);
    EXPECT_FLOAT_EQ(Width(), 1);
    RunFrames(2, 0.02f);  // five seconds after the second call it closes, in 0.2 s
    EXPECT_LT(Width(), 1);
    // Another 0.2 s finishes the closing; the text is kept, as only the width hides the banner.
    RunFrames(10, 0.02f);
    EXPECT_EQ(Width(), 0);
    EXPECT_EQ(overlay_->errorText->text(), "!!!   NO INTERNET   !!!");
}

TEST_F(NotificationsOverlayTest, APopupSlidesDownFromTheTopEdgeAndAVeryLongFrameLandsIt) {
    overlay_->DisplayPopup(0, "Sensor has detected motion");
    EXPECT_EQ(overlay_->popupText->text(), "Sensor has detected motion");
    RunFrames(1, 0.1f);
    // The popup's position stays on the top edge and its pivot moves: at y 1.2 it hangs below the
    // edge, at y 0 it sits above it. One 0.1 s frame must stop at 1.2 exactly.
    EXPECT_EQ(overlay_->popup->pivot(), glm::vec2(0.5f, 1.2f));
    EXPECT_EQ(overlay_->popup->position().y, static_cast<float>(engine().screen().height()));
    // Five more seconds are enough for it to slide back out.
    RunFrames(50, 0.1f);
    EXPECT_EQ(overlay_->popup->pivot(), glm::vec2(0.5f, 0));
}

}  // namespace
}  // namespace wispdeck
