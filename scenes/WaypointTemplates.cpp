#include "scenes/WaypointTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"

namespace wispdeck {

void RegisterWaypointTemplates(kiln::Engine& engine) {
    engine.RegisterTemplate(std::string(WaypointTemplates::kNode),
                            [](kiln::Scene& scene) -> kiln::GameObject& {
                                kiln::GameObject& object = scene.engine().CreateObject("Waypoint");
                                object.SetTag("Untagged");
                                object.AddComponent<Waypoint>();
                                return object;
                            });
    engine.RegisterTemplate(std::string(WaypointTemplates::kGuesser),
                            [](kiln::Scene& scene) -> kiln::GameObject& {
                                kiln::GameObject& object = scene.engine().CreateObject("WaypointGuesser");
                                object.SetTag("Untagged");
                                object.AddComponent<WaypointGuesser>();
                                return object;
                            });
}

}  // namespace wispdeck
