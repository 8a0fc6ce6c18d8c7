/*
 * Turns a texture's settings into the precomputed values that lookups use, choosing the cheapest
 * wrap for each axis and one mode for the whole draw. The sampler borrows the texel pointer, so
 * the pixels must outlive it.
 */
#include "engine/render/detail/TextureSampler.h"

namespace kiln {
namespace {

TextureSampler::Wrap WrapFor(const Texture& texture, int size) {
    if (texture.wrapMode() == TextureWrapMode::Clamp) {
        return TextureSampler::Wrap::Clamp;
    }
    // A power of two shares no bits with the number below it: 256 & 255 is 0, so masking can
    // repeat it, while 300 & 299 is not.
    return (size & (size - 1)) == 0 ? TextureSampler::Wrap::Mask : TextureSampler::Wrap::Repeat;
}

}  // namespace

TextureSampler TextureSampler::From(const Texture& texture) {
    const PixelBuffer& texels = texture.texels();
    TextureSampler sampler;
    sampler.texels = texels.data();
    sampler.width = texels.width();
    sampler.height = texels.height();
    sampler.bilinear = texture.filterMode() == FilterMode::Bilinear;
    sampler.wrapX = WrapFor(texture, sampler.width);
    sampler.wrapY = WrapFor(texture, sampler.height);
    sampler.scaleX = static_cast<float>(sampler.width) * 256.0f;
    sampler.scaleY = static_cast<float>(sampler.height) * 256.0f;
    const bool masked = sampler.wrapX == Wrap::Mask && sampler.wrapY == Wrap::Mask;
    // Both axes must mask; otherwise the general mode still honours each axis's own wrap. A width
    // of 256 gives shiftX = 8.
    if (masked) {
        while ((1 << sampler.shiftX) < sampler.width) {
            ++sampler.shiftX;
        }
        sampler.mode = sampler.bilinear ? Mode::BilinearMask : Mode::PointMask;
    } else {
        sampler.mode = sampler.bilinear ? Mode::BilinearAny : Mode::PointAny;
    }
    return sampler;
}

}  // namespace kiln
