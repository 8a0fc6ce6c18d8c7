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

// One node of the graph the ghost walks, grown under the player. While the player or the ghost is near
// it keeps its floor on the scanned mesh and hosts what the ghost leaves there: a handprint on the nearest
// surface in its own direction and, when its template says so, a cursed item on its floor.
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
    // How far below the node its floor is looked for.
    static constexpr float kFloorReach = 2;
    // With no floor found and no node near to borrow a height from, the floor is taken this far below.
    static constexpr float kFallbackDrop = 1;
    // The player or the ghost within this distance keeps the node up to date.
    static constexpr float kRefreshRange = 5;
    static constexpr float kHandprintReach = 100;

    void Start() override;
    void Update() override;

    // The scanned surface up to kFloorReach below the node, else the node's place at the height of the
    // floors around it; the marker follows.
    void SetFloor();
    // fCost for a step here from comingFrom: gCost + hCost, plus the penalty when the scanned mesh lies
    // between the two nodes.
    void SetFCost(const Waypoint& comingFrom);
    // The same when the caller already knows whether the step is blocked.
    void SetFCost(bool stepBlocked);
    // A fresh AR anchor holds the node in the room; none outside an AR session.
    void CreateAnchor();
    void RemoveAnchor();

private:
    bool SomeoneNear() const;
    void PlaceHandprint();
    void PlaceItem();
};

}  // namespace wispdeck
