#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "phone/MainUI.h"
#include "scenes/CaptureRig.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneArt.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr glm::vec2 kButtonSpot{0, 330};
constexpr glm::vec2 kButtonSide{240, 240};
constexpr kiln::Color kTimerBackColor{1, 1, 1, 0.25f};
constexpr kiln::Color kTimerColor{1, 1, 1, 0.8f};
constexpr kiln::Color kRingColor{1, 0.23f, 0.23f, 1};

Place AtButton(glm::vec2 grow = {0, 0}) {
    return Anchored({0.5f, 0}, kButtonSpot, kButtonSide + grow);
}

// No background: the AR view is the picture being framed.
kiln::GameObject& ClearScreen(kiln::GameObject& parent, std::string id) {
    kiln::GameObject& screen = Rect(parent, std::move(id), Fill());
    screen.SetActive(false);
    return screen;
}

kiln::ui::Image& Picture(kiln::GameObject& parent, std::string_view name, const Place& place,
                         std::string_view art, kiln::Color color) {
    auto& image = Rect(parent, std::string(name), place).AddComponent<kiln::ui::Image>();
    if (PhoneArt::Skin(image, art, color)) {
        image.SetColor(color);
    }
    image.SetRaycastTarget(false);
    return image;
}

kiln::ui::Image& Fill360(kiln::ui::Image& image) {
    image.SetType(kiln::ui::ImageType::Filled);
    image.SetFillMethod(kiln::ui::FillMethod::Radial360);
    image.SetFillOrigin(2);  // from the top, like a clock hand
    image.SetFillAmount(0);
    return image;
}

// A capture button with the dim copy behind it and the copy that fills back in while it cools down; the
// capture shows them once ghost vision is on. The capture binds the press.
void CaptureButton(kiln::GameObject& screen, std::string_view name, std::string_view timer,
                   std::string_view back, std::string_view art) {
    Picture(screen, back, AtButton(), art, kTimerBackColor).gameObject().SetActive(false);
    Fill360(Picture(screen, timer, AtButton(), art, kTimerColor)).gameObject().SetActive(false);
    kiln::ui::Button& button = PushButton(screen, std::string(name), "", AtButton(), nullptr, art);
    if (const auto* image = button.GetComponent<kiln::ui::Image>(); image == nullptr || !image->sprite()) {
        LabelOf(button).SetText(name == CaptureRig::kRecordButton ? "REC" : "SNAP");
    }
    // The capture reports its own tutorial step when it lands on the desk.
    Gate(button, "capture", GatePress::EnablesOnly);
    button.gameObject().SetActive(false);
}

}  // namespace

kiln::GameObject& BuildCameraScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = ClearScreen(parent, "camera");
    CaptureButton(screen, CaptureRig::kCaptureButton, CaptureRig::kCaptureTimer,
                  CaptureRig::kCaptureTimerBack, "shutter");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

kiln::GameObject& BuildVideoScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = ClearScreen(parent, "video");
    // Empty until a recording starts filling it.
    Fill360(Picture(screen, CaptureRig::kRecordRing, AtButton({56, 56}), "capture_ring", kRingColor));
    CaptureButton(screen, CaptureRig::kRecordButton, CaptureRig::kRecordTimer, CaptureRig::kRecordTimerBack,
                  "record");
    Picture(screen, CaptureRig::kRecSymbol, Anchored({0, 1}, {110, -180}, {64, 64}), "rec_stop", kTextColor);
    kiln::ui::Text& status = Label(screen, std::string(CaptureRig::kRecStatus), "STOP",
                                   Anchored({0, 1}, {170, -180}, {260, 90}, {0, 0.5f}), 56);
    status.SetAlignment(kiln::TextAnchor::MiddleLeft);
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

}  // namespace wispdeck
