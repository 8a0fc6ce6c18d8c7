/*
 * Compares the flag with the run mode once, on waking, and deactivates the object on a mismatch.
 */
#include "scene/DeveloperOnly.h"

#include "engine/core/Engine.h"

namespace wispdeck {

void DeveloperOnly::Awake() {
    const kiln::RunModes& modes = engine().runModes();
    const bool developer = modes.isDebugBuild || modes.isEditor;
    if (enabledInDeveloper != developer) {
        gameObject().SetActive(false);
    }
}

}  // namespace wispdeck
