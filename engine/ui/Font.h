#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/ui/GlyphFace.h"

namespace kiln::ui {

// A font as texts name it: a regular face and a bold one. A font without its own bold face draws bold
// text with the regular face.
class Font : public Asset {
public:
    Font(std::shared_ptr<const GlyphFace> regular, std::shared_ptr<const GlyphFace> bold = nullptr);

    std::string_view kind() const override { return "Font"; }

    const GlyphFace& regular() const { return *regular_; }
    const GlyphFace& bold() const { return bold_ ? *bold_ : *regular_; }
    const GlyphFace& face(bool bold) const { return bold ? this->bold() : *regular_; }
    bool hasBoldFace() const { return bold_ != nullptr; }

private:
    std::shared_ptr<const GlyphFace> regular_;
    std::shared_ptr<const GlyphFace> bold_;
};

}  // namespace kiln::ui
