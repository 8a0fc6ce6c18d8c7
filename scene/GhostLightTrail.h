#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class TrailRenderer;
}

namespace wispdeck {

// A short glowing streak that flies and turns at random, or a still photo-only copy of one.
class GhostLightTrail : public kiln::Component {
public:
    float speed = 0;
    float lifeTime = 0;
    float hyperness = 0;
    float timeTillChange = 1;
    float xRotChange = 0;
    float yRotChange = 0;
    float zRotChange = 0;
    bool staticPhotoOnly = false;
    kiln::Ref<kiln::TrailRenderer> myTrail;
    kiln::Ref<kiln::TrailRenderer> detectionTrail;

    void Start() override;
    void Update() override;

private:
    // A copy's streak stays where it was drawn.
    void KeepStreaks();
};

}  // namespace wispdeck
