#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
}

namespace wispdeck {

class Controller;
class CursedItem;
class Handprint;

// One node of the graph the ghost walks, grown under the player. The node's refresh, its floor probe and
// its anchor come with the graph; the path search reads and writes the cost fields.
class Waypoint : public kiln::Component {
public:
    kiln::Ref<Waypoint> myClosest;
    kiln::Ref<Controller> controlScript;
    float gCost = 0;
    float hCost = 0;
    float fCost = 0;
    kiln::Ref<Waypoint> openerNode;
    glm::vec3 floor{0};
    kiln::Ref<kiln::GameObject> floorSphere;
    kiln::Template handprintPrefab;
    kiln::Ref<Handprint> myHandprint;
    bool placedHandprint = false;
    glm::vec3 placedDirection{0};
    kiln::Template itemPrefab;
    kiln::Ref<CursedItem> myItem;
    bool placedItem = false;
    float timeTillUpdate = 0;
    bool isMaster = false;
    float updateFrequency = 0;

    // Added to the cost of a step that crosses the scanned mesh.
    static constexpr float kBlockedStepPenalty = 10;

    // Finds the scanned floor under the node; until the graph's probe lands, the floor is where it stands.
    void SetFloor();
    // fCost for a step here from comingFrom: gCost + hCost, plus the penalty when the scanned mesh lies
    // between the two nodes.
    void SetFCost(const Waypoint& comingFrom);
    // The same when the caller already knows whether the step is blocked.
    void SetFCost(bool stepBlocked);
};

}  // namespace wispdeck
