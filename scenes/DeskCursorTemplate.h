#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

// The desk cursor's template: the outline of corners and side middles raised a little above its origin,
// the arrow, the footprint plane and the status line, with its colours.
kiln::GameObject& BuildDeskCursor(kiln::Scene& scene);

inline constexpr const char* kDeskCursorTemplate = "Hub/deskcursor";

}  // namespace wispdeck
