/*
 * Keeps a texture's pixels twice: raw_ holds them in the texture's own format for reading and
 * writing, and texels_ holds them as RGBA8 for drawing. Pixel writes go to raw_ alone; Apply then
 * decodes the whole of it into texels_ and moves the content version on. Reinitialize sizes both
 * copies together, so width(), height() and format_ describe the layout of raw_ while the texture
 * is readable. Pixel access goes through CheckReadable first, because Apply(true) leaves raw_
 * empty.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/PngCodec.h"
#include "engine/render/detail/PixelCodec.h"

namespace kiln {
namespace {

// Brings a coordinate into 0..size-1. With size 4, Repeat turns -1 into 3 and 5 into 1, while
// Clamp gives 0 and 3. The size must not be zero; SetSize keeps it at 1 or more.
int Wrap(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return std::clamp(value, 0, size - 1);
    }
    const int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

Texture2D::Texture2D(Engine& engine, int width, int height, TextureFormat format)
    : Texture(engine), format_(format) {
    Reinitialize(width, height, format);
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_);
}

// Also works on a texture that is no longer readable, and makes it readable again. A size outside
// the limits still leaves a usable texture at the clamped size; false only reports the clamping.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    const bool valid = SetSize(width, height, "Texture2D");
    format_ = format;
    readable_ = true;
    // The parameters hide the accessors of the same name, so this-> is what picks up the clamped
    // size. The format has to be stored before this, since it decides the bytes per pixel.
    raw_.assign(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()) *
                    static_cast<std::size_t>(BytesPerPixel(format_)),
                0);
    // The drawn copy gets its starting colour without an Apply: opaque black for formats that have
    // no alpha, zero for RGBA32, and white with zero alpha for Alpha8 just below.
    texels_.Resize(this->width(), this->height(),
                   format_ == TextureFormat::RGBA32 ? 0 : PackRgba8(0, 0, 0, 255));
    if (format_ == TextureFormat::Alpha8) {
        texels_.Fill(PackRgba8(255, 255, 255, 0));
    }
    ContentChanged();
    return valid;
}

bool Texture2D::CheckReadable(const char* what) const {
    if (readable_) {
        return true;
    }
    log().Error("Texture2D '{}': {} on a texture that is no longer readable", name(), what);
    return false;
}

// Byte position of a pixel in raw_; x and y must already be inside the texture. At 4 pixels wide
// and 3 bytes per pixel, (2, 1) lies at (1 * 4 + 2) * 3 = 18.
std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(BytesPerPixel(format_));
}

int Texture2D::WrapX(int x) const {
    return Wrap(x, width(), wrapMode());
}
int Texture2D::WrapY(int y) const {
    return Wrap(y, height(), wrapMode());
}

// Reads raw_, so a SetPixel is visible here before Apply has shown it to drawing.
Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) {
        return {};
    }
    return pixel_codec::DecodeColor(format_, raw_.data() + Offset(WrapX(x), WrapY(y)));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear")) {
        return {};
    }
    // NaN and infinity have no int value to convert to, so they answer with the corner pixel.
    if (!std::isfinite(u) || !std::isfinite(v)) {
        return GetPixel(0, 0);
    }
    // Texel centres sit at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even blend of texels 1 and 2. At u = 0, fx is -0.5 and the left neighbour is -1, which
    // GetPixel wraps or clamps.
    const float fx = u * static_cast<float>(width()) - 0.5f;
    const float fy = v * static_cast<float>(height()) - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = static_cast<int>(std::fmod(x0f, static_cast<float>(width())));
    const int y0 = static_cast<int>(std::fmod(y0f, static_cast<float>(height())));
    const Color c00 = GetPixel(x0, y0);
    const Color c10 = GetPixel(x0 + 1, y0);
    const Color c01 = GetPixel(x0, y0 + 1);
    const Color c11 = GetPixel(x0 + 1, y0 + 1);
    return Lerp(Lerp(c00, c10, tx), Lerp(c01, c11, tx), ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(RectInt{0, 0, width(), height()});
}

std::vector<Color> Texture2D::GetPixels(const RectInt& block) const {
    if (!CheckReadable("GetPixels")) {
        return {};
    }
    // Blocks are not wrapped: Offset is used directly below, so the whole block has to lie inside.
    // An empty block is an error as well.
    if (block.empty() || !RectInt{0, 0, width(), height()}.Contains(block)) {
        log().Error("Texture2D '{}': GetPixels block {},{} {}x{} is outside the {}x{} texture", name(),
                    block.x, block.y, block.width, block.height, width(), height());
        return {};
    }
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
    for (int y = block.y; y < block.yMax(); ++y) {
        for (int x = block.x; x < block.xMax(); ++x) {
            colors.push_back(pixel_codec::DecodeColor(format_, raw_.data() + Offset(x, y)));
        }
    }
    return colors;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel")) {
        return;
    }
    // Unlike GetPixel, a write outside is dropped without wrapping or logging.
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    pixel_codec::EncodeColor(format_, color, raw_.data() + Offset(x, y));
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
    return SetPixels(RectInt{0, 0, width(), height()}, colors);
}

bool Texture2D::SetPixels(const RectInt& block, std::span<const Color> colors) {
    if (!CheckReadable("SetPixels")) {
        return false;
    }
    if (block.empty() || !RectInt{0, 0, width(), height()}.Contains(block)) {
        log().Error("Texture2D '{}': SetPixels block {},{} {}x{} is outside the {}x{} texture", name(),
                    block.x, block.y, block.width, block.height, width(), height());
        return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height);
    // The checks all come before the first write, so a refused call leaves the pixels as they
    // were.
    if (colors.size() != expected) {
        log().Error("Texture2D '{}': SetPixels got {} colours for {} pixels", name(), colors.size(),
                    expected);
        return false;
    }
    std::size_t i = 0;
    for (int y = block.y; y < block.yMax(); ++y) {
        for (int x = block.x; x < block.xMax(); ++x) {
            pixel_codec::EncodeColor(format_, colors[i++], raw_.data() + Offset(x, y));
        }
    }
    return true;
}

void Texture2D::Fill(Color color) {
    if (!CheckReadable("Fill")) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(BytesPerPixel(format_));
    std::uint8_t pixel[4] = {};
    pixel_codec::EncodeColor(format_, color, pixel);
    // raw_ holds a whole number of pixels, so the last copy ends exactly at its end.
    for (std::size_t at = 0; at < raw_.size(); at += bytes) {
        std::copy(pixel, pixel + bytes, raw_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

std::span<const std::uint8_t> Texture2D::GetRawTextureData() const {
    if (!CheckReadable("GetRawTextureData")) {
        return {};
    }
    // A view into raw_, not a copy: it must not be used after Reinitialize, LoadImage or
    // Apply(true).
    return raw_;
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    if (!CheckReadable("LoadRawTextureData")) {
        return false;
    }
    if (bytes.size() != raw_.size()) {
        log().Error("Texture2D '{}': LoadRawTextureData got {} bytes, a {}x{} {} texture holds {}", name(),
                    bytes.size(), width(), height(), TextureFormatName(format_), raw_.size());
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), raw_.begin());
    return true;
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    if (!CheckReadable("Apply")) {
        return;
    }
    pixel_codec::Decode(format_, raw_.data(), texels_.pixelCount(), texels_.data());
    ContentChanged();
    // Has to follow the decode, which still needs raw_. From here on CheckReadable turns pixel
    // access away until Reinitialize.
    if (makeNoLongerReadable) {
        readable_ = false;
        raw_ = {};
    }
}

void Texture2D::ReadPixels(const PixelBuffer& source, const RectInt& rect, int destX, int destY) {
    if (!CheckReadable("ReadPixels")) {
        return;
    }
    // Clips twice, first to the source and then to this texture. Reading {-2,0 8x4} of a 16x16
    // source to (0, 0) of a 4x4 texture gives inSource {0,0 6x4}, landing {2,0 6x4} and fits {2,0
    // 2x4}.
    const RectInt inSource = rect.Intersect(RectInt{0, 0, source.width(), source.height()});
    // Where the readable part lands, then what of it fits this texture.
    const RectInt landing{destX + (inSource.x - rect.x), destY + (inSource.y - rect.y), inSource.width,
                          inSource.height};
    const RectInt fits = landing.Intersect(RectInt{0, 0, width(), height()});
    if (!(fits == RectInt{destX, destY, rect.width, rect.height})) {
        log().Error(
            "Texture2D '{}': ReadPixels of {},{} {}x{} to {},{} reaches outside the {}x{} source or the "
            "{}x{} texture; only the part inside is read",
            name(), rect.x, rect.y, rect.width, rect.height, destX, destY, source.width(), source.height(),
            width(), height());
    }
    if (fits.empty()) {
        return;
    }
    // Maps the clipped corner back to the source; in the example above, 2 - 0 + (-2) = 0.
    const int sourceX = fits.x - destX + rect.x;
    const int sourceY = fits.y - destY + rect.y;
    for (int row = 0; row < fits.height; ++row) {
        const std::uint32_t* from = source.row(sourceY + row) + sourceX;
        pixel_codec::Encode(format_, from, static_cast<std::size_t>(fits.width),
                            raw_.data() + Offset(fits.x, fits.y + row));
    }
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    if (!CheckReadable("LoadImage")) {
        return false;
    }
    std::string error;
    PixelBuffer decoded = PngCodec::Decode(png, error);
    // Tested before Reinitialize, so a PNG that cannot be decoded leaves the old size and pixels
    // in place.
    if (decoded.empty()) {
        log().Error("Texture2D '{}': LoadImage: {}", name(), error);
        return false;
    }
    Reinitialize(decoded.width(), decoded.height(), format_);
    pixel_codec::Encode(format_, decoded.data(), decoded.pixelCount(), raw_.data());
    Apply();
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!CheckReadable("EncodeToPNG")) {
        return {};
    }
    PixelBuffer pixels(width(), height());
    // Encodes from raw_ rather than texels_, so writes not yet applied are in the PNG.
    pixel_codec::Decode(format_, raw_.data(), pixels.pixelCount(), pixels.data());
    const bool alpha = format_ == TextureFormat::RGBA32 || format_ == TextureFormat::Alpha8;
    std::string error;
    std::vector<std::uint8_t> png = PngCodec::Encode(pixels, alpha, error);
    if (png.empty()) {
        log().Error("Texture2D '{}': EncodeToPNG: {}", name(), error);
    }
    return png;
}

}  // namespace kiln
