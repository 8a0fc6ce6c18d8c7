/*
 * Holds the engine and log pointers that textures share and stores their size; SetSize clamps each
 * side into 1 to kMaxSize, so a false result still leaves a usable size.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace kiln {

Texture::Texture(Engine& engine) : engine_(&engine), log_(&engine.log()) {}

bool Texture::SetSize(int width, int height, const char* what) {
    const bool valid = width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize;
    if (!valid) {
        log_->Error("{}: size {} x {} is outside 1 to {}; clamped", what, width, height, kMaxSize);
    }
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
    return valid;
}

}  // namespace kiln
