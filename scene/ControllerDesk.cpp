// The hub's part in placing the desk.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"

namespace wispdeck {

ToolDesk* Controller::SpawnDesk(glm::vec3 position, glm::quat rotation) {
    // Leaving before any state changes keeps toolDeskSpawned as it was, so a later tap can try
    // again.
    if (!deskPrefab) {
        log().Error("Controller: no desk template to place.");
        return nullptr;
    }
    kiln::GameObject& desk = engine().Instantiate(deskPrefab, position, rotation);
    ToolDesk* script = desk.GetComponent<ToolDesk>();
    // Assigned even without a ToolDesk on the instance, so the reference cannot keep an earlier
    // desk.
    toolDeskScript = script == nullptr ? kiln::Ref<ToolDesk>() : kiln::Ref<ToolDesk>(*script);
    toolDeskSpawned = true;
    return script;
}

}  // namespace wispdeck
