#include "scenes/GhostEffectTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostInteraction.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Handprint.h"

namespace wispdeck {

void RegisterGhostEffectTemplates(kiln::Engine& engine) {
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kArea),
                            [](kiln::Scene& scene) -> kiln::GameObject& {
                                kiln::GameObject& object = scene.engine().CreateObject("GhostInteraction");
                                object.SetTag("GhostInteraction");
                                object.AddComponent<GhostInteraction>();
                                return object;
                            });
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kCloud), [](kiln::Scene& scene) -> kiln::GameObject& {
        kiln::GameObject& object = scene.engine().CreateObject("GhostEffectArea");
        object.SetTag("Untagged");
        object.AddComponent<GhostEffectArea>();
        return object;
    });
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kOrb), [](kiln::Scene& scene) -> kiln::GameObject& {
        kiln::GameObject& object = scene.engine().CreateObject("GhostOrb");
        object.SetTag("GhostEffects");
        object.AddComponent<GhostOrb>();
        return object;
    });
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kTrail), [](kiln::Scene& scene) -> kiln::GameObject& {
        kiln::GameObject& object = scene.engine().CreateObject("GhostLightTrail");
        object.SetTag("GhostEffects");
        object.AddComponent<GhostLightTrail>();
        return object;
    });
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kHandprint), [](kiln::Scene& scene) -> kiln::GameObject& {
        kiln::GameObject& object = scene.engine().CreateObject("Handprint");
        object.SetTag("Untagged");
        object.AddComponent<Handprint>();
        return object;
    });
}

}  // namespace wispdeck
