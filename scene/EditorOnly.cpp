/*
 * Checks the editor flag once, on waking; a mismatch deactivates the object.
 */
#include "scene/EditorOnly.h"

#include "engine/core/Engine.h"

namespace wispdeck {

void EditorOnly::Awake() {
    if (enabledInEditor != engine().runModes().isEditor) {
        gameObject().SetActive(false);
    }
}

}  // namespace wispdeck
