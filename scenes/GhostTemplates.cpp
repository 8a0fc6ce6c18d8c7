#include "scenes/GhostTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "scene/GhostEntity.h"

namespace wispdeck {

void RegisterGhostTemplates(kiln::Engine& engine) {
    engine.RegisterTemplate(std::string(GhostTemplates::kGhost), [](kiln::Scene& scene) -> kiln::GameObject& {
        kiln::GameObject& object = scene.engine().CreateObject("GhostEntity");
        object.SetTag("GhostEntity");
        object.AddComponent<GhostEntity>();
        return object;
    });
}

}  // namespace wispdeck
