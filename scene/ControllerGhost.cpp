/*
 * Shows the live ghost at once, raising maxVisibility together with visibility and clearing the
 * gone flag that HideGhosts sets.
 */
#include "scene/Controller.h"
#include "scene/GhostEntity.h"
#include "scene/GhostEntityAnimator.h"

namespace wispdeck {

void Controller::AppearGhost() {
    GhostEntity* ghost = ghostScript.get();
    if (ghost == nullptr) {
        return;
    }
    if (GhostEntityAnimator* look = ghost->animatorScript.get()) {
        look->maxVisibility = 1;
        look->visibility = 1;
    }
    ghost->gone = false;
}

}  // namespace wispdeck
