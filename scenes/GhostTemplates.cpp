#include "scenes/GhostTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "scene/GhostEntity.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/GhostModels.h"

namespace wispdeck {

namespace {

// Event timers re-arm every 5 to 20 s, about 48 tests an event in a 10-minute haunt. Chances are per
// mille, with up to as much again on a full moon. They are high because a ghost area reseeds the shared
// generator from its spot and the minute every frame: while one stands, the ghost's draws repeat for a
// whole minute, so an event fires in about as many minutes as its chance says rather than tests, and the
// action changes only from one minute to the next. With them a haunt walks most of its time, shows itself
// a few times a minute when no area stands, marks handprints and drops a cloud now and then.
void SetHaunting(GhostEntity& ghost) {
    ghost.minCheck = 5;
    ghost.maxCheck = 20;
    ghost.changeProbability = 500;
    ghost.moonChangeAdd = 100;
    ghost.appearProbability = 300;
    ghost.moonAppearAdd = 60;
    ghost.smackProbability = 250;
    ghost.moonSmackAdd = 40;
    ghost.printProbability = 400;
    ghost.moonPrintAdd = 60;
    ghost.effectProbability = 200;
    ghost.moonEffectAdd = 40;
    // A first draw that keeps the action sets it walking.
    ghost.doing = "wandering";
    ghost.testingGhost = 0;
}

kiln::GameObject& BuildGhost(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("GhostEntity");
    object.SetTag("GhostEntity");
    object.SetLayer(GameLayers::kGhostEntity);
    // Rays find the ghost by this volume; as a trigger it never pushes equipment about.
    auto& volume = object.AddComponent<kiln::BoxCollider>();
    volume.SetSize({0.6f, 1.8f, 0.5f});
    volume.SetCenter({0, 0.9f, 0});
    volume.SetTrigger(true);
    GhostEntity& ghost = object.AddComponent<GhostEntity>();
    SetHaunting(ghost);
    ghost.effectPrefab = engine.GetTemplate(GhostEffectTemplates::kCloud);
    for (std::string_view model : GhostModels::kModels) {
        ghost.ghostPrefabs.push_back(engine.GetTemplate(model));
    }
    return object;
}

}  // namespace

void RegisterGhostTemplates(kiln::Engine& engine) {
    GhostModels::Register(engine);
    engine.RegisterTemplate(std::string(GhostTemplates::kGhost), BuildGhost);
}

}  // namespace wispdeck
