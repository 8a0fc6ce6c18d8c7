#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class Camera;
class GameObject;
class Material;
}  // namespace kiln

namespace wispdeck {

class Controller;
class GhostEntityAnimator;
class Waypoint;

// The live ghost, or a photo-only still copy of it. The live one walks the waypoint graph in one of its
// actions, fades near the player and fires its events on random timers; a copy only crouches, stands on
// the surface below it and poses its model.
class GhostEntity : public kiln::Component {
public:
    bool started = false;
    float speed = 1;
    std::vector<kiln::Ref<Waypoint>> myWay;
    std::vector<glm::vec3> myPath;
    int currentPath = 0;
    kiln::Ref<Controller> controlScript;
    float minCheck = 0;
    float maxCheck = 0;
    double moonAmt = 0;
    float changeProbability = 0;
    float moonChangeAdd = 0;
    float changeCheckTime = 0;
    float appearProbability = 0;
    float moonAppearAdd = 0;
    float appearCheckTime = 0;
    float smackProbability = 0;
    float moonSmackAdd = 0;
    float smackCheckTime = 0;
    float printProbability = 0;
    float moonPrintAdd = 0;
    float printCheckTime = 0;
    float effectProbability = 0;
    float moonEffectAdd = 0;
    float effectCheckTime = 0;
    bool gone = true;
    std::string doing;
    std::vector<kiln::Ref<kiln::Material>> myMaterials;
    kiln::Ref<kiln::GameObject> soundGhast;
    kiln::Template effectPrefab;
    std::vector<kiln::Template> ghostPrefabs;
    kiln::Ref<GhostEntityAnimator> animatorScript;
    bool staticPhotoOnly = false;
    float crouchAmt = 0;
    int myGhostType = 0;
    int testingGhost = 0;
    kiln::Ref<kiln::Camera> _camera;

    void Start() override;
    void Update() override;

    // Draws the next action, rebuilds the walk for it and may mark a handprint or knock equipment over.
    void UpdateAction();
    // Rebuilds the walk for the current `doing`; the debug selector calls it after setting `doing`.
    void GeneratePath();
    // Knocks the nearest loose equipment item within 3 m over.
    void AttemptEquipmentSmack();
    // The event timers, speed, fade and motion of one frame.
    void GhostMechanics();

    // The shared random generator's seed for a month and a map cell, which picks the ghost's type.
    static std::int32_t TypeSeed(std::int64_t lastValidTime, const std::string& token);

private:
    bool TestMode() const;
    std::vector<kiln::Ref<Waypoint>> Nodes() const;
    // Where the player's camera stands; the ghost's own position without a camera.
    glm::vec3 CameraPosition() const;
    void PickType();
    void MakeModel();
    void RunEvents();
    bool EventFires(float probability, float moonAdd);
    void ReleaseEffect();
    void MarkClosestHandprint();
    void FadeAndVisibility(float frameTime);
    void FaceCamera();
    void Home();
    void WalkPath();
    void Crouch(float frameTime);
    void SnapToSurface();
    void PoseModel();
    void SetYaw(float yaw);
    void MoveToNode(const kiln::Ref<Waypoint>& node);
    void FillPath();
};

}  // namespace wispdeck
