#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"

namespace kiln {

// Meshes, materials, textures, sprites, clips: owned by the Engine, not by a scene. An asset lives until
// Engine::Destroy(asset), which frees it at once, and survives scene loads.
class Asset : public Object {
public:
    // The kind the Engine counts live assets by ("Mesh", "Texture2D", "AudioClip", ...).
    virtual std::string_view kind() const = 0;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace kiln
