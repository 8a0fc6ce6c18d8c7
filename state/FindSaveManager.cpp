/*
 * Finds the save manager through a reference the caller keeps, so the search by name is skipped
 * once it has succeeded.
 */
#include "state/FindSaveManager.h"

#include "engine/core/Engine.h"
#include "state/SaveManager.h"

namespace wispdeck {

SaveManager* FindSaveManager(kiln::Engine& engine, kiln::Ref<SaveManager>& known) {
    if (known) {
        return known.get();
    }
    // A failed search leaves `known` empty, so the next call searches again.
    if (kiln::GameObject* manager = engine.Find("GameManager")) {
        known = manager->GetComponent<SaveManager>();
    }
    return known.get();
}

}  // namespace wispdeck
