#pragma once

#include <string>
#include <string_view>

namespace kiln {

// A random (version 4) GUID in lower-case 8-4-4-4-12 form, from the operating system's entropy;
// never from the game's seeded generator, so two runs with the same seed still get different GUIDs.
std::string NewGuid();
// 36 characters, hyphens at 8, 13, 18 and 23, hex digits of either case elsewhere.
bool IsGuidText(std::string_view text);

}  // namespace kiln
