#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The shared art of the ghost's traces, made once per Engine and kept by its resources at these paths.
namespace GhostEffectArt {

inline constexpr std::string_view kQuad = "ghosteffects/quad";
inline constexpr std::string_view kOrbTexture = "ghosteffects/orb";
inline constexpr std::string_view kOrbSprite = "ghosteffects/orb/sprite";
inline constexpr std::string_view kOrbDetection = "ghosteffects/orb/detection";
inline constexpr std::string_view kTrailDetection = "ghosteffects/trail/detection";
inline constexpr std::string_view kHandTexture = "ghosteffects/hand";
inline constexpr std::string_view kPrint = "ghosteffects/hand/print";
inline constexpr std::string_view kPrintDetection = "ghosteffects/hand/detection";

// An orb's sprite is this many metres across at a scale of 1.
inline constexpr float kOrbSize = 2;
// A handprint is this many metres across.
inline constexpr float kPrintSize = 0.2f;

// Needs the key colours registered first; does nothing without a resources service.
void Register(kiln::Engine& engine);

}  // namespace GhostEffectArt

}  // namespace wispdeck
