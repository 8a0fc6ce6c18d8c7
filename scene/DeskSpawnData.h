#pragma once

#include "engine/io/JsonRecord.h"
#include "scene/DeskVec3.h"

namespace wispdeck {

// A local pose under the desk; a pose the skin leaves out sits at the desk's origin, unturned.
struct DeskSpawnData {
    DeskVec3 position;
    DeskVec3 rotation;
};
KILN_RECORD(DeskSpawnData, position, rotation);

}  // namespace wispdeck
