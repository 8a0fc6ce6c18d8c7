#include "engine/device/BuildInfo.h"

// Generated at build time into the build folder; see BuildId.cmake.
#include "KilnBuildId.h"

namespace kiln {

std::string_view BuildInfo::KilnVersion() {
    return KILN_VERSION;
}

std::string_view BuildInfo::BuildId() {
    return KILN_BUILD_ID;
}

}  // namespace kiln
