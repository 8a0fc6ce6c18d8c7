#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
}

namespace wispdeck {

class Controller;

// A haunted spot with its EMF, wind and motion levels and its hidden photo-only evidence. The levels and
// the evidence come with the ghost areas; for now it carries its record.
class GhostInteraction : public kiln::Component {
public:
    float emfAmount = 0;
    float windAmount = 0;
    float motionAmount = 0;
    kiln::Ref<Controller> controlScript;
    int prevWaypointAmount = 0;
    float lifetime = 0;
    kiln::Template ghostPrefab;
    kiln::Template orbPrefab;
    kiln::Template trailPrefab;
    kiln::Ref<kiln::GameObject> myGhost;
    std::vector<kiln::Ref<kiln::GameObject>> myOrbs;
    std::vector<kiln::Ref<kiln::GameObject>> myTrails;
    kiln::Ref<kiln::GameObject> myEvidences;
};

}  // namespace wispdeck
