#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "evidence/AddStashEvidenceButton.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

// Placeholder screens until the evidence screens land.
kiln::GameObject& BuildStashScreen(kiln::Scene&, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "stash", kPanelColor);
    Title(screen, "STASH");
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

AddStashEvidenceButton& BuildEvidenceSlot(kiln::GameObject& parent, std::string name,
                                          const PhoneScreenRefs&) {
    return Rect(parent, std::move(name), At({0, 0}, {200, 200})).AddComponent<AddStashEvidenceButton>();
}

}  // namespace wispdeck
