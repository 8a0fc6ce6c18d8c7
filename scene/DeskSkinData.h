#pragma once

#include <string>

#include "engine/io/JsonRecord.h"
#include "scene/DeskAppearance.h"
#include "scene/DeskEquipmentSpawns.h"
#include "scene/DeskSpawnData.h"

namespace wispdeck {

// One desk skin of the catalogue: its model and where the monitor, evidence and equipment stand.
struct DeskSkinData {
    std::string id;
    std::string text;
    DeskAppearance appearance;
    DeskSpawnData monitor_spawn;
    DeskSpawnData evidence_1_spawn;
    DeskSpawnData evidence_2_spawn;
    DeskSpawnData evidence_3_spawn;
    DeskSpawnData evidence_4_spawn;
    DeskSpawnData evidence_5_spawn;
    DeskEquipmentSpawns equipment_spawns;
};
KILN_RECORD(DeskSkinData, id, text, appearance, monitor_spawn, evidence_1_spawn, evidence_2_spawn,
            evidence_3_spawn, evidence_4_spawn, evidence_5_spawn, equipment_spawns);

}  // namespace wispdeck
