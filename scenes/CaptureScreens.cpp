#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

// Placeholder screens until the evidence screens land.
kiln::GameObject& BuildCameraScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "camera", kPanelColor);
    Title(screen, "CAMERA");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

kiln::GameObject& BuildVideoScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "video", kPanelColor);
    Title(screen, "VIDEO");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

void BuildCaptureRig(kiln::Engine&, Controller&, MainUI&, kiln::GameObject&) {}

}  // namespace wispdeck
