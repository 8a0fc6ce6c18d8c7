/*
 * Stores text stripped of a leading byte order mark; bytes() views that same storage and must not
 * outlive the asset.
 */
#include "engine/render/TextAsset.h"

#include <utility>

namespace kiln {

TextAsset::TextAsset(std::string text) : text_(std::move(text)) {
    if (text_.starts_with("\xEF\xBB\xBF")) {
        text_.erase(0, 3);
    }
}

std::span<const std::uint8_t> TextAsset::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
}

}  // namespace kiln
