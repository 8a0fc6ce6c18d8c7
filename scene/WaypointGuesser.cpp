#include "scene/WaypointGuesser.h"

#include "engine/core/Engine.h"

namespace wispdeck {

void WaypointGuesser::Start() {
    engine().Destroy(gameObject());
}

}  // namespace wispdeck
