#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace wispdeck {

class Controller;
class Waypoint;

// The target board of the photo lessons: it stands on a waypoint facing the desk and, on the
// flying-target step, sends a flying target to hover in front of the camera.
class TutorialBoardSign : public kiln::Component {
public:
    static constexpr float kFollowRate = 2.5f;
    static constexpr float kAimReach = 10;
    static constexpr float kAimFallback = 5;
    static constexpr float kPropellerSpeed = 1000;  // degrees per second
    static constexpr float kAimingSpeed = 25;       // degrees per second

    kiln::Ref<Controller> controlScript;  // found on "Controller" at start
    kiln::Ref<Waypoint> myWaypoint;  // none until the graph has a node: the board stays where it was made
    kiln::Ref<kiln::GameObject> detection;
    kiln::Ref<kiln::GameObject> flyingBoard;
    kiln::Ref<kiln::Transform> aiming;
    kiln::Ref<kiln::Transform> propeller;
    bool flyingTarget = false;
    kiln::Ref<kiln::Camera> _camera;

    void Start() override;
    void Update() override;

private:
    void Fly(kiln::Transform& board, float step);
    void Land(kiln::GameObject& board, float step);
    void FaceDesk();
    // myWaypoint := the node nearest the board.
    void FindWaypoint();
    glm::vec3 AimDirection() const;
};

}  // namespace wispdeck
