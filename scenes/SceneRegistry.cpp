#include "scenes/SceneRegistry.h"

#include "engine/core/Engine.h"
#include "scenes/FrameCounter.h"

namespace wispdeck {

namespace {

void BuildStart(kiln::Scene& scene) {
    kiln::GameObject& counter = scene.engine().CreateObject("FrameCounter");
    counter.AddComponent<FrameCounter>();
}

}  // namespace

void RegisterGame(kiln::Engine& engine) { engine.RegisterScene("Start", BuildStart); }

std::string StartSceneName() { return "Start"; }

}  // namespace wispdeck
