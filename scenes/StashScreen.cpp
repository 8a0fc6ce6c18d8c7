#include "engine/core/Engine.h"
#include "evidence/StashUI.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

kiln::GameObject& BuildStashScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "stash", kPanelColor);
    auto& stash = screen.AddComponent<StashUI>();
    refs.mainUI->stashScript = stash;
    stash.uiScript = refs.mainUI;
    Title(screen, "STASH");
    stash.selectHint = Label(screen, "hint", "", Anchored({0.5f, 1}, {0, -300}, {900, 80}), 40);
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

}  // namespace wispdeck
