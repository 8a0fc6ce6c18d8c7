#pragma once

namespace kiln {
class Scene;
}

namespace wispdeck {

// The AR view the start scene shows until the menu and pre-game scenes exist: the AR camera looking
// through the phone at the room, with meshing and plane finding running, and the camera permission asked
// for as the pre-game scene will ask it.
void BuildStartView(kiln::Scene& scene);

}  // namespace wispdeck
