#pragma once

#include "engine/ar/ArLightEstimate.h"
#include "engine/ar/CameraPose.h"

namespace kiln {

class VirtualRoom;
struct RoomLight;

// Estimates the room's light from its listed lights and the way the camera faces. A light counts the more
// the camera looks toward it (a camera facing the lamp sees the lamp and what it lights; facing away it
// sees the wall the lamp barely reaches), and a point light fades with distance out to its range.
class ArLightEstimator {
public:
    // Lumens a light of strength 1 gives.
    static constexpr float kLumensPerUnit = 1000.0f;
    // The colour temperature the ambient light counts with.
    static constexpr float kAmbientTemperature = 5000.0f;

    static ArLightEstimate Estimate(const VirtualRoom& room, const CameraPose& camera,
                                    ArLightEstimation parts);

    // How much one light of the room counts for a camera: intensity, fall-off and facing together.
    static float Strength(const RoomLight& light, const CameraPose& camera);
};

}  // namespace kiln
