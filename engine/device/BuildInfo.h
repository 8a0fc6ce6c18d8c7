#pragma once

#include <string_view>

namespace kiln {

// Facts fixed when kiln was built.
class BuildInfo {
public:
    // kiln's version text, the project's version.
    static std::string_view KilnVersion();
    // The git commit the build was made from (12 hex digits), "unknown" outside a git checkout.
    static std::string_view BuildId();
};

}  // namespace kiln
