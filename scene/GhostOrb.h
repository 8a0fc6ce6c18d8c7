#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class GameObject;
class SpriteRenderer;
}  // namespace kiln

namespace wispdeck {

// A faint drifting orb that shows only while the player's camera looks near its own direction, or a
// still photo-only copy of one hidden in a ghost area.
class GhostOrb : public kiln::Component {
public:
    kiln::Ref<kiln::GameObject> myCamera;
    glm::vec3 direction{0};
    float speed = 0;
    float myAlpha = 0;
    float decaySpeed = 0;
    kiln::Ref<kiln::SpriteRenderer> myRender;
    glm::vec3 visDir{0};
    kiln::Ref<kiln::GameObject> detection;
    bool staticPhotoOnly = false;

    // How far off its viewing direction the camera may turn before the orb fades: alpha falls by this
    // much per degree.
    static constexpr float kAngleFade = 0.03f;
    // Below this alpha the orb counts as not drawn and its detection marker is off.
    static constexpr float kDrawnAlpha = 0.02f;

    void Start() override;
    void Update() override;

private:
    void SetSpriteAlpha(float alpha);
};

}  // namespace wispdeck
