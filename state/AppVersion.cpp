/*
 * Converts version text to an int, where 0 stands for malformed or overflowing text.
 */
#include "state/AppVersion.h"

#include <charconv>

namespace wispdeck {

int AppVersion::Parse(std::string_view text) {
    // from_chars accepts a minus but no plus, so one plus is removed: "+12" gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Parsing stops quietly at the first non-digit, so "12a" is caught only by the end check.
    if (text.empty() || error != std::errc() || at != end) {
        return 0;
    }
    return value;
}

}  // namespace wispdeck
