#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The ghost and its models, one a type.
namespace GhostTemplates {

inline constexpr std::string_view kGhost = "Hub/ghost";

}  // namespace GhostTemplates

void RegisterGhostTemplates(kiln::Engine& engine);

}  // namespace wispdeck
