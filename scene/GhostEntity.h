#pragma once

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

// The live ghost, or a photo-only still copy of it. Its actions, events and walking come with the ghost;
// for now it carries its record.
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

    // Rebuilds the walk for the current `doing`; the debug selector calls it after setting `doing`.
    void GeneratePath() {}
};

}  // namespace wispdeck
