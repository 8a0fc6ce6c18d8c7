#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The graph's templates: the node, the guesser, and the cursed item a node can host.
namespace WaypointTemplates {

inline constexpr std::string_view kNode = "Hub/waypoint";
inline constexpr std::string_view kGuesser = "Hub/waypointGuesser";
inline constexpr std::string_view kCursedItem = "CursedItem";

// How far the guesser's probes stand from its origin, on x and on z.
inline constexpr float kProbeOffset = 0.3f;

}  // namespace WaypointTemplates

void RegisterWaypointTemplates(kiln::Engine& engine);

}  // namespace wispdeck
