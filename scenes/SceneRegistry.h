#pragma once

#include <string>

namespace kiln {
class Engine;
}

namespace wispdeck {

// Registers the game's layers, templates and scenes on an Engine, before its first scene is built.
void RegisterGame(kiln::Engine& engine);

// The scene a run starts in.
std::string StartSceneName();

}  // namespace wispdeck
