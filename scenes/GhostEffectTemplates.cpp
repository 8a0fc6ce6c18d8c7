#include "scenes/GhostEffectTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "scene/GhostInteraction.h"

namespace wispdeck {

void RegisterGhostEffectTemplates(kiln::Engine& engine) {
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kArea),
                            [](kiln::Scene& scene) -> kiln::GameObject& {
                                kiln::GameObject& object = scene.engine().CreateObject("GhostInteraction");
                                object.SetTag("GhostInteraction");
                                object.AddComponent<GhostInteraction>();
                                return object;
                            });
}

}  // namespace wispdeck
