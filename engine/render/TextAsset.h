#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace kiln {

// A file's contents as a resource: its text (bytes as they are; a UTF-8 byte order mark removed).
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text);

    std::string_view kind() const override { return "TextAsset"; }
    const std::string& text() const { return text_; }
    std::span<const std::uint8_t> bytes() const;

private:
    std::string text_;
};

}  // namespace kiln
