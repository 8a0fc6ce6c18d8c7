#pragma once

#include <array>
#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The ghost's models, one a type, built from procedural parts posed by kiln's procedural rig.
namespace GhostModels {

inline constexpr std::array<std::string_view, 3> kModels = {
    "Hub/ghost/model/drifter",
    "Hub/ghost/model/hollow",
    "Hub/ghost/model/stalker",
};

// Makes the models' meshes and materials once and registers the model templates.
void Register(kiln::Engine& engine);

}  // namespace GhostModels

}  // namespace wispdeck
