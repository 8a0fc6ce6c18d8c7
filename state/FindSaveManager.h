#pragma once

#include "engine/core/Ref.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

class SaveManager;

// The manager `known` names, else the one on the object named "GameManager", which `known` then keeps;
// null when there is none.
SaveManager* FindSaveManager(kiln::Engine& engine, kiln::Ref<SaveManager>& known);

}  // namespace wispdeck
