#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Clock.h"

namespace wispdeck {

// "YYYY-MM-DDTHH:MM:SS[.fraction]Z" as a UTC time; nothing when the text is not of that form.
std::optional<kiln::UtcTime> ParseStartTime(std::string_view text);

}  // namespace wispdeck
