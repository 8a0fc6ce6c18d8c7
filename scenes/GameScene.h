#pragma once

namespace kiln {
class Engine;
class Scene;
}  // namespace kiln

namespace wispdeck {

// The AR investigation scene "Game": the room through the AR camera, the hub and the phone over it.
void BuildGameScene(kiln::Scene& scene);
// Until the pre-game scene exists: a scene that only says it was reached.
void BuildPreGamePlaceholder(kiln::Scene& scene);
// The one-shot sound templates and the objects the hub and the phone instantiate.
void RegisterGameTemplates(kiln::Engine& engine);

}  // namespace wispdeck
