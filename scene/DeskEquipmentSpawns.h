/*
 * Groups one local pose per equipment slot, numbered where the desk holds several of a kind, and
 * lists the same names for the JSON reader.
 */
#pragma once

#include "engine/io/JsonRecord.h"
#include "scene/DeskSpawnData.h"

namespace wispdeck {

// The twenty poses the desk's equipment stands on.
struct DeskEquipmentSpawns {
    DeskSpawnData emf;
    DeskSpawnData bell;
    DeskSpawnData compass;
    DeskSpawnData dowsing;
    DeskSpawnData clipboard_1;
    DeskSpawnData clipboard_2;
    DeskSpawnData motion_1;
    DeskSpawnData motion_2;
    DeskSpawnData motion_3;
    DeskSpawnData motion_4;
    DeskSpawnData uv_1;
    DeskSpawnData uv_2;
    DeskSpawnData candle_1;
    DeskSpawnData candle_2;
    DeskSpawnData candle_3;
    DeskSpawnData lighter;
    DeskSpawnData camera_1;
    DeskSpawnData camera_2;
    DeskSpawnData camera_3;
    DeskSpawnData camera_4;
};
// A pose added to the struct has to be listed here too, under the name the catalogue uses, or the
// record does not know of it.
KILN_RECORD(DeskEquipmentSpawns, emf, bell, compass, dowsing, clipboard_1, clipboard_2, motion_1, motion_2,
            motion_3, motion_4, uv_1, uv_2, candle_1, candle_2, candle_3, lighter, camera_1, camera_2,
            camera_3, camera_4);

}  // namespace wispdeck
