#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The graph's templates: the node and the guesser.
namespace WaypointTemplates {

inline constexpr std::string_view kNode = "Hub/waypoint";
inline constexpr std::string_view kGuesser = "Hub/waypointGuesser";

}  // namespace WaypointTemplates

void RegisterWaypointTemplates(kiln::Engine& engine);

}  // namespace wispdeck
