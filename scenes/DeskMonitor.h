#pragma once

namespace kiln {
class Engine;
class GameObject;
}  // namespace kiln

namespace wispdeck {

// The desk's live-camera monitor: a world-space canvas "MonitorCanvas" at screen height above its foot,
// facing +z like the desk, with the camera picture, its rendering and detection views, the caption, the two
// camera buttons and the computer's two screens.
kiln::GameObject& BuildDeskMonitor(kiln::Engine& engine);

}  // namespace wispdeck
