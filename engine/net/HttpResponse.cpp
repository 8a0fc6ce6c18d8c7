/*
 * Scans the headers in their stored order, so a caller cannot tell an absent header from one sent
 * with an empty value.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace kiln {

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The sizes must match first, because std::equal reads as many characters of name as key
        // has.
        const bool same =
            key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        if (same) {
            return value;
        }
    }
    return "";
}

}  // namespace kiln
