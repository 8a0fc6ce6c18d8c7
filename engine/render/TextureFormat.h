#pragma once

#include <string_view>

namespace kiln {

// How a Texture2D stores its pixels. RGB565 is one little-endian 16-bit word per pixel, red in the top
// five bits; Alpha8 is coverage only (glyphs), read as white with that alpha.
enum class TextureFormat { RGB24, RGBA32, RGB565, Alpha8 };

int BytesPerPixel(TextureFormat format);
std::string_view TextureFormatName(TextureFormat format);

}  // namespace kiln
