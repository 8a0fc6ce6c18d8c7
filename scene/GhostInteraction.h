#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
}

namespace wispdeck {

class Controller;

// A haunted spot with its EMF, wind and motion levels and its hidden photo-only evidence: a still copy
// of the ghost, orbs and light trails that only the capture cameras see while the player is near.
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

    // The area lives longer over a bigger graph, up to this long.
    static constexpr float kMaxLifetime = 100;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The ghost copy, orbs and trails, scattered around the area under `myEvidences`.
    void SpawnHiddenEvidence();
    // The copy shows exactly while `ghost`, the orbs and trails that still exist exactly while `effects`.
    void SetEvidenceVisibility(bool ghost, bool effects);
    void DestroyHiddenEvidence();

    // The seed of level k (1 EMF, 2 wind, 3 motion) at this spot and running time: it changes once a
    // minute, and each minute's wind seed is the next minute's EMF seed.
    static std::int32_t LevelSeed(glm::vec3 position, float runningTime, int k);
    // A draw in [0, 1] as a level from 0 to 10; high levels are rare.
    static float LevelFrom(float draw);

private:
    kiln::GameObject* PlaceEvidence(const kiln::Template& source);
    void FollowGraphHeight();
    void UpdateLevels();
    void End();
};

}  // namespace wispdeck
