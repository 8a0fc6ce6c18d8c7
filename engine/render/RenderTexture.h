#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace kiln {

// A texture cameras draw into: an RGBA8 colour buffer and, with 24 or 32 depth bits, a depth buffer (both
// kept as floats); with 0 depth bits drawing into it has no depth test. Release frees the buffers, the next
// use makes them again (cleared).
class RenderTexture : public Texture {
public:
    RenderTexture(Engine& engine, int width, int height, int depthBits = 24);

    std::string_view kind() const override { return "RenderTexture"; }
    int depth() const { return depthBits_; }
    bool hasDepth() const { return depthBits_ > 0; }

    bool IsCreated() const { return !color_.empty(); }
    void Create();
    void Release();

    PixelBuffer& color();
    const PixelBuffer& texels() const override { return color_; }
    // One value a pixel, rows bottom first; empty without depth bits.
    std::vector<float>& depthBuffer();

private:
    int depthBits_;
    PixelBuffer color_;
    std::vector<float> depth_;
};

}  // namespace kiln
