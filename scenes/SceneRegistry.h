#pragma once

#include <string>

namespace kiln {
class Engine;
class GameObject;
}  // namespace kiln

namespace wispdeck {

// Registers the game's layers, templates and scenes on an Engine, before its first scene is built.
void RegisterGame(kiln::Engine& engine);

// The object that carries the game state through every scene; the game scene makes it when no earlier
// scene did.
kiln::GameObject& BuildGameManager(kiln::Engine& engine);

// The scene a run starts in.
std::string StartSceneName();

}  // namespace wispdeck
