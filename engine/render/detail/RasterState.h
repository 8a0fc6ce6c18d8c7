#pragma once

#include <cstdint>

#include "engine/render/detail/TextureSampler.h"

namespace kiln {

class ShadowMap;

// How one draw fills pixels. The vertex attributes come in this order, each only when its flag is on:
// uv (2 floats) when textured, colour (r, g, b, a) when colored, and for shadowed: the light's diffuse
// part (r, g, b) then the shadow-map position (x, y in texels, depth).
// Pixel colour = texture x (colored ? colour : constant) [+ texture x diffuse x light visibility].
struct RasterState {
    enum class Cull { Back, None };

    bool depthTest = true;
    bool depthWrite = true;
    bool colorWrite = true;
    bool blend = false;
    bool alphaTest = false;
    float cutoff = 0.5f;
    Cull cull = Cull::Back;

    bool textured = false;
    bool colored = false;
    bool shadowed = false;
    // Without a colour attribute: the colour (exactly this word when also untextured).
    std::uint32_t flatColor = 0xFFFFFFFFu;
    // Writes flatColor whatever the texture and colour give (they still decide the alpha test).
    bool exact = false;
    float constant[4] = {1, 1, 1, 1};
    TextureSampler sampler;
    const ShadowMap* shadow = nullptr;
    float shadowStrength = 1;

    int attributeCount() const { return (textured ? 2 : 0) + (colored ? 4 : 0) + (shadowed ? 6 : 0); }
};

}  // namespace kiln
