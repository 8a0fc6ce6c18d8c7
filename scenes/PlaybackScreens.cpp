#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

// Placeholder screens until the evidence screens land.
kiln::GameObject& BuildPhotoPlaybackScreen(kiln::Scene&, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "playbackphoto", kPanelColor);
    Title(screen, "PLAYBACKPHOTO");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

kiln::GameObject& BuildVideoPlaybackScreen(kiln::Scene&, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "playbackvideo", kPanelColor);
    Title(screen, "PLAYBACKVIDEO");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

}  // namespace wispdeck
