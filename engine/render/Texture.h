#pragma once

#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/render/PixelBuffer.h"

namespace kiln {

class Engine;
class Log;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// What the renderer samples: a Texture2D (as of its last Apply) or a RenderTexture's colour buffer.
class Texture : public Asset {
public:
    // The largest side a texture may have.
    static constexpr int kMaxSize = 16384;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // RGBA8 texels, rows bottom first; what drawing reads.
    virtual const PixelBuffer& texels() const = 0;
    // Moves on whenever texels() may have changed (contents or size), so whoever keeps something worked
    // out from the texels knows when to drop it.
    std::uint64_t contentVersion() const { return contentVersion_; }

protected:
    explicit Texture(Engine& engine);
    Log& log() const { return *log_; }
    Engine& engine() const { return *engine_; }
    // Sizes outside 1..kMaxSize are logged and clamped; returns false when that happened.
    bool SetSize(int width, int height, const char* what);
    void ContentChanged() { ++contentVersion_; }

private:
    Engine* engine_;
    Log* log_;
    int width_ = 1;
    int height_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::uint64_t contentVersion_ = 0;
};

}  // namespace kiln
