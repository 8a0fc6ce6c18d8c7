#include "phone/TutorialIdentification.h"

#include "phone/Tutorial.h"

namespace wispdeck {

void TutorialIdentification::LateUpdate() {
    kiln::Drawable* drawn = myRender.get();
    if (drawn == nullptr) {
        return;
    }
    // Read whether or not the tutorial runs: the table keeps its rows once the scene has started.
    const bool shown = Tutorial::CurrentAction() == myAction;
    if (drawn->enabled() != shown) {
        drawn->SetEnabled(shown);
    }
}

}  // namespace wispdeck
