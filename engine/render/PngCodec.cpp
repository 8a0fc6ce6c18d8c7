/*
 * Turns PNG bytes into a PixelBuffer and back through libspng, reversing the row order each way.
 * Each call makes its own context and keeps no state afterwards. On failure the reason goes into
 * `error` and the result is empty; on success `error` is left as it was.
 */
#include "engine/render/PngCodec.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiln {
namespace {

// Frees the context on every return path, early ones included.
struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// The encoder's finished buffer belongs to the caller and comes from malloc, so it needs free, not
// delete.
struct BufferFree {
    void operator()(void* buffer) const { std::free(buffer); }
};

}  // namespace

PixelBuffer PngCodec::Decode(std::span<const std::uint8_t> png, std::string& error) {
    Context context(spng_ctx_new(0));
    if (!context) {
        error = "out of memory";
        return {};
    }
    // Set before the header is read, so that an oversized picture fails there, ahead of the pixel
    // allocation. The chunk limits are 64 MiB each.
    spng_set_image_limits(context.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(context.get(), 1u << 26, 1u << 26);
    int status = spng_set_png_buffer(context.get(), png.data(), png.size());
    spng_ihdr header{};
    // Each step runs only if the one before returned 0, so the message names the first failure.
    if (status == 0) {
        status = spng_get_ihdr(context.get(), &header);
    }
    std::size_t size = 0;
    if (status == 0) {
        status = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size);
    }
    if (status != 0) {
        error = std::string("not a readable PNG: ") + spng_strerror(status);
        return {};
    }
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    std::vector<std::uint8_t> topFirst(size);
    // The TRNS flag turns a PNG's transparency chunk into alpha values.
    status =
        spng_decode_image(context.get(), topFirst.data(), topFirst.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (status != 0) {
        error = std::string("PNG decoding failed: ") + spng_strerror(status);
        return {};
    }
    PixelBuffer image(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // With a height of 3, PNG row 0 goes to image row 2 and row 2 to image row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.row(height - 1 - y), topFirst.data() + static_cast<std::size_t>(y) * rowBytes,
                    rowBytes);
    }
    return image;
}

std::vector<std::uint8_t> PngCodec::Encode(const PixelBuffer& image, bool alpha, std::string& error) {
    if (image.empty()) {
        error = "the image is empty";
        return {};
    }
    const int width = image.width();
    const int height = image.height();
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> topFirst(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       channels);
    std::uint8_t* out = topFirst.data();
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* in = reinterpret_cast<const std::uint8_t*>(image.row(y));
        // Input moves on by 4 bytes a pixel and output by 3 or 4; copying just the first 3 drops
        // alpha.
        for (int x = 0; x < width; ++x, in += 4, out += channels) {
            std::memcpy(out, in, channels);
        }
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        error = "out of memory";
        return {};
    }
    // Has to precede encoding, or there would be no memory buffer to fetch at the end.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    // Must agree with `channels`: SPNG_FMT_PNG tells the library that the pixels are already laid
    // out as the header says.
    header.color_type = alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    int status = spng_set_ihdr(context.get(), &header);
    if (status == 0) {
        status = spng_encode_image(context.get(), topFirst.data(), topFirst.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE);
    }
    if (status != 0) {
        error = std::string("PNG encoding failed: ") + spng_strerror(status);
        return {};
    }
    std::size_t length = 0;
    std::unique_ptr<void, BufferFree> buffer(spng_get_png_buffer(context.get(), &length, &status));
    if (!buffer || status != 0) {
        error = std::string("PNG encoding failed: ") + spng_strerror(status);
        return {};
    }
    // A vector cannot take over a malloc block, so the bytes are copied.
    const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

}  // namespace kiln
