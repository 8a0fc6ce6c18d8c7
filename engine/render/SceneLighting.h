#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/SphericalHarmonicsL2.h"

namespace kiln {

class ShadowMap;

// The light a camera's lit materials see this frame.
struct SceneLighting {
    struct Directional {
        glm::vec3 towardLight{0, 1, 0};
        Color color = Color::White();
        std::uint32_t cullingMask = 0xFFFFFFFFu;
    };

    SphericalHarmonicsL2 ambient;
    std::vector<Directional> lights;
    // The light whose casters darken receivers, its map and strength.
    int shadowLight = -1;
    const ShadowMap* shadowMap = nullptr;
    float shadowStrength = 1;
    // World metres a receiver moves along its normal before its shadow-map lookup.
    float normalOffset = 0;
};

}  // namespace kiln
