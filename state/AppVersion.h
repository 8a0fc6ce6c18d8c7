#pragma once

#include <string_view>

namespace wispdeck {

// This build's version text, which the menu shows and the save stamps as a number.
class AppVersion {
public:
    // The build number: raise it with every release, so a save can tell it was last read by an older one.
    static constexpr std::string_view kText = "1";

    // The text as a whole decimal integer; 0 when it is not one.
    static int Parse(std::string_view text);
};

}  // namespace wispdeck
