#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The ghost area and the traces the ghost leaves: the cloud, the orb, the light trail and the handprint.
namespace GhostEffectTemplates {

inline constexpr std::string_view kArea = "Hub/interaction";
inline constexpr std::string_view kCloud = "Ghost/cloud";
inline constexpr std::string_view kOrb = "Ghost/orb";
inline constexpr std::string_view kTrail = "Ghost/trail";
inline constexpr std::string_view kHandprint = "Ghost/handprint";

}  // namespace GhostEffectTemplates

void RegisterGhostEffectTemplates(kiln::Engine& engine);

}  // namespace wispdeck
