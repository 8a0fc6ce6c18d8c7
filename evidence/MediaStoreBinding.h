#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/FileLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace kiln {
class Engine;
}

// The media store's static state, shared by its files; nothing outside evidence/MediaStore*.cpp uses it.
namespace wispdeck::media_store {

struct Binding {
    kiln::Engine* engine = nullptr;
    std::string folder;                      // worked out on first use
    std::shared_ptr<kiln::FileLayer> layer;  // null: the system's
    kiln::Ref<kiln::Texture2D> placeholderTexture;
    kiln::Ref<kiln::Sprite> placeholderSprite;
    bool unboundNoted = false;  // the missing binding was logged once
};

Binding& Bound();
// To the bound engine's log, else to standard error.
void Warn(const std::string& text);
kiln::FileLayer& Layer();
// The whole file, or none when it is missing, longer than `limit` or unreadable (the last two logged).
std::optional<std::vector<std::uint8_t>> ReadLimited(const std::string& path, std::uint64_t limit);

}  // namespace wispdeck::media_store
