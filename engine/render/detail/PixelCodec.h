#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/TextureFormat.h"

namespace kiln {

// Conversions between a texture format's bytes, RGBA8 words and float colours, by the channel rule of the
// pixel conventions: n bits hold round(v * (2^n - 1)) and read back as q / (2^n - 1).
namespace pixel_codec {

// RGBA8 words to `count` pixels of `format`.
void Encode(TextureFormat format, const std::uint32_t* rgba8, std::size_t count, std::uint8_t* out);
// `count` pixels of `format` to RGBA8 words.
void Decode(TextureFormat format, const std::uint8_t* in, std::size_t count, std::uint32_t* rgba8);

Color DecodeColor(TextureFormat format, const std::uint8_t* pixel);
void EncodeColor(TextureFormat format, Color color, std::uint8_t* out);

}  // namespace pixel_codec
}  // namespace kiln
