#include "scene/Waypoint.h"

#include "engine/core/Transform.h"

namespace wispdeck {

void Waypoint::SetFloor() {
    floor = transform().position();
}

}  // namespace wispdeck
