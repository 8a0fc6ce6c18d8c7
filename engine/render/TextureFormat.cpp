/*
 * Maps each pixel format to its size in bytes and its name; the sizes determine how Texture2D lays
 * out and steps through its raw buffer.
 */
#include "engine/render/TextureFormat.h"

namespace kiln {

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::RGB565:
            return 2;
        case TextureFormat::Alpha8:
            return 1;
    }
    // Reached only by a value outside the enum, which counts as four bytes, the largest size
    // above.
    return 4;
}

std::string_view TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return "RGB24";
        case TextureFormat::RGBA32:
            return "RGBA32";
        case TextureFormat::RGB565:
            return "RGB565";
        case TextureFormat::Alpha8:
            return "Alpha8";
    }
    return "?";
}

}  // namespace kiln
