#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RectInt.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

namespace kiln {

// A texture the game can read and write, rows bottom first. Writes change the readable copy; Apply hands
// it to drawing, so a drawn texture changes only at Apply. Sizes and formats are checked: a wrong one is
// logged and refused.
class Texture2D : public Texture {
public:
    Texture2D(Engine& engine, int width, int height, TextureFormat format = TextureFormat::RGBA32);

    std::string_view kind() const override { return "Texture2D"; }
    TextureFormat format() const { return format_; }
    // False after Apply(true): the readable copy is gone, only drawing can use the texture.
    bool isReadable() const { return readable_; }

    // Outside the texture, x and y wrap or clamp by the wrap mode.
    Color GetPixel(int x, int y) const;
    // u and v from 0 to 1 across the texture, filtered between the four nearest texels.
    Color GetPixelBilinear(float u, float v) const;
    // Every pixel, row by row from the bottom row.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(const RectInt& block) const;
    void SetPixel(int x, int y, Color color);
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels(const RectInt& block, std::span<const Color> colors);
    void Fill(Color color);

    // The pixels in the format's own bytes.
    std::span<const std::uint8_t> GetRawTextureData() const;
    // Refused unless exactly width x height x bytes-per-pixel bytes come.
    bool LoadRawTextureData(std::span<const std::uint8_t> bytes);

    // Hands the pixels to drawing; with makeNoLongerReadable the readable copy is freed.
    void Apply(bool makeNoLongerReadable = false);
    // New size (and format); the contents become transparent black.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format);

    // Copies `rect` of a render target's colour into the readable copy at (destX, destY). Parts outside
    // the source or this texture are left out and logged.
    void ReadPixels(const PixelBuffer& source, const RectInt& rect, int destX, int destY);

    // Replaces the texture with a decoded PNG (same format, new size) and applies it.
    bool LoadImage(std::span<const std::uint8_t> png);
    // Empty (and logged) when the texture is not readable or the encoder fails.
    std::vector<std::uint8_t> EncodeToPNG() const;

    const PixelBuffer& texels() const override { return texels_; }

private:
    bool CheckReadable(const char* what) const;
    std::size_t Offset(int x, int y) const;
    int WrapX(int x) const;
    int WrapY(int y) const;

    TextureFormat format_;
    bool readable_ = true;
    std::vector<std::uint8_t> raw_;
    PixelBuffer texels_;
};

}  // namespace kiln
