#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
}

namespace wispdeck {

// A cloud the hidden ghost drops: for its lifespan it releases orbs and light trails around itself at
// the rates and spreads the ghost gave it.
class GhostEffectArea : public kiln::Component {
public:
    kiln::Ref<kiln::GameObject> myCamera;
    float orbSpawnRate = 0;
    float orbSpawnDistance = 0;
    kiln::Template orbPrefab;
    float trailSpawnRate = 0;
    float trailSpawnDistance = 0;
    kiln::Template trailPrefab;
    float timeTillOrb = 0;
    float timeTillTrail = 0;
    float lifespan = 0;

    void Start() override;
    void Update() override;

private:
    // An object of `source` at d times a random rotation's Euler angles from the cloud, turned by them.
    kiln::GameObject* Release(const kiln::Template& source, float spread);
};

}  // namespace wispdeck
