#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace wispdeck {

// The placed equipment desk. For now only what the game state calls; the desk itself grows here.
class ToolDesk : public kiln::Component {
public:
    // Rebuilds the desk's evidence props from the save's desk list, which was replaced or changed.
    void UpdateEvidence();

    // How many times the props were rebuilt, so callers' tests can tell.
    int evidenceRebuilds() const { return evidenceRebuilds_; }

    // Where the desk was made, for the map cell's markers: the main camera's position and the device's
    // last known latitude and longitude in degrees.
    glm::vec3 locationStartPosition{0};
    float locationStartLat = 0;
    float locationStartLon = 0;

private:
    int evidenceRebuilds_ = 0;
};

}  // namespace wispdeck
