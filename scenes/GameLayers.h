#pragma once

namespace kiln {
class Engine;
}

namespace wispdeck {

// The game's layer table: the named layers physics and rendering work on, the default ray mask and the
// layer pairs that collide. Registered once, before the first scene is built.
namespace GameLayers {

constexpr int kARMesh = 8;
constexpr int kToolDesk = 9;
constexpr int kEquipment = 10;
constexpr int kCursedItem = 11;
constexpr int kGhostEntity = 12;
constexpr int kGhostInteraction = 13;
constexpr int kPhotoOnly = 14;
// The flat key-colour stand-ins of evidence, drawn only by the detection camera.
constexpr int kDetection = 15;

void Register(kiln::Engine& engine);

}  // namespace GameLayers

}  // namespace wispdeck
