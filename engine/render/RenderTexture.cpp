/*
 * Makes the colour and depth buffers on first use and again after a Release, so callers can ask
 * for either without calling Create first.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/Color.h"

namespace kiln {

RenderTexture::RenderTexture(Engine& engine, int width, int height, int depthBits)
    : Texture(engine), depthBits_(depthBits) {
    // Must precede Create, which sizes the buffers from width() and height().
    SetSize(width, height, "RenderTexture");
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
        log().Error("RenderTexture: {} depth bits is none of 0, 16, 24 or 32; using 24", depthBits);
        depthBits_ = 24;
    }
    Create();
}

void RenderTexture::Create() {
    if (IsCreated()) {
        return;
    }
    ContentChanged();
    color_.Resize(width(), height(), PackRgba8(0, 0, 0, 0));
    // Depth 1 is the far end of the range.
    if (hasDepth()) {
        depth_.assign(color_.pixelCount(), 1.0f);
    }
}

void RenderTexture::Release() {
    ContentChanged();
    color_.Release();
    depth_ = {};
}

PixelBuffer& RenderTexture::color() {
    Create();
    // Whoever asks for the buffer may write it.
    ContentChanged();
    return color_;
}

// Reports no content change, because texels() exposes only the colour.
std::vector<float>& RenderTexture::depthBuffer() {
    Create();
    return depth_;
}

}  // namespace kiln
