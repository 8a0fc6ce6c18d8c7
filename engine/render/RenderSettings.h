#pragma once

#include "engine/render/SphericalHarmonicsL2.h"

namespace kiln {

// Scene-wide lighting: the ambient probe every lit material adds, and how far shadows reach.
struct RenderSettings {
    RenderSettings() { ambientProbe.AddAmbientLight({0.2f, 0.2f, 0.2f, 1}); }

    SphericalHarmonicsL2 ambientProbe;
    float ambientIntensity = 1;
    float shadowDistance = 20;
    int shadowResolution = 1024;
    // Threads that fill pixels (bands of rows each); 0 picks up to 4 from the machine. The picture does not
    // depend on it.
    int threads = 0;
};

}  // namespace kiln
