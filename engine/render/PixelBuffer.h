#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

// RGBA8 pixels, rows bottom first; each pixel is the bytes R, G, B, A (PackRgba8 as a word). This is the
// colour buffer of render targets and of the screen the window presents.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    std::size_t pixelCount() const { return pixels_.size(); }

    // Keeps nothing of the old contents when the size changes.
    void Resize(int width, int height, std::uint32_t fill = 0);
    void Fill(std::uint32_t pixel);
    void Release();

    std::uint32_t* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    std::uint32_t& at(int x, int y) { return row(y)[x]; }

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Fast fills of whole runs, for clears.
void FillWords(std::uint32_t* words, std::size_t count, std::uint32_t value);
void FillFloats(float* values, std::size_t count, float value);

}  // namespace kiln
