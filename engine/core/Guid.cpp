/*
 * Creates random UUIDs as 36-character lowercase text and checks whether a given text has that
 * shape.
 */
#include "engine/core/Guid.h"

#include <uuid/uuid.h>
#include <array>

namespace kiln {
namespace {

// Spelled out rather than std::isxdigit, which answers by the current locale.
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    // The 37th char holds the terminating null that libuuid writes; the returned string leaves it
    // out.
    std::array<char, 37> text{};
    uuid_unparse_lower(id, text.data());
    return std::string(text.data(), 36);
}

// Accepts upper case too, and doesn't check the version or variant digits.
bool IsGuidText(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != '-' : !IsHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace kiln
