#pragma once

#include <cstddef>
#include <string_view>

namespace kiln::ui {

// Reads one code point from UTF-8 text at `at` and moves past it. A malformed or truncated sequence reads
// as U+FFFD and skips one byte, so bad text still draws something and never stalls.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

}  // namespace kiln::ui
