/*
 * Holds the settings with their defaults and registers them as a JSON record, which SaveManager
 * writes to and reads from a file apart from the save.
 */
#pragma once

#include <cstdint>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// The player's settings, stored in the settings file.
struct SettingData {
    bool sounds = true;
    bool music = true;
    bool shadows = false;
    bool occlusion = false;
    // SaveManager leaves the screen as it is for other values.
    int orientation = 0;  // 0 portrait, 1 landscape-left
    bool immersiveAR = true;
    bool highMeshing = true;
    std::uint32_t meshUpdatePerSecond = 15;
    float waypointDistance = 1.5f;
    float masterWaypointDistance = 10.0f;
    float waypointUpdateFrequency = 1.0f;
    bool deskPlacementVerify = false;
    bool deskPlacementAdjust = false;
    bool uiAnimation = true;
    float screenResolution = 1.0f;  // render scale of the 3D view

    bool operator==(const SettingData&) const = default;
};
// Names each field of the struct; a new setting has to be added here too, or it is not part of the
// record.
KILN_RECORD(SettingData, sounds, music, shadows, occlusion, orientation, immersiveAR, highMeshing,
            meshUpdatePerSecond, waypointDistance, masterWaypointDistance, waypointUpdateFrequency,
            deskPlacementVerify, deskPlacementAdjust, uiAnimation, screenResolution);

}  // namespace wispdeck
