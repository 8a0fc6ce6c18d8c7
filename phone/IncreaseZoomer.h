#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace wispdeck {

// One flying reward icon: drifts out from where the reward was paid, then flies into the heads-up display.
// Positions are screen pixels; speeds are canvas units, turned into pixels by the root canvas's scale.
class IncreaseZoomer : public kiln::Component {
public:
    kiln::Ref<kiln::Sprite> xpSprite;
    kiln::Ref<kiln::Sprite> moneySprite;
    kiln::Ref<kiln::ui::Image> render;
    glm::vec3 goPos{0};
    float xSpeed = 0;
    float ySpeed = 0;
    float timeTillGo = 0;

    static constexpr float kArrivedPixels = 10;

    void Awake() override;
    void Update() override;

private:
    float ScaleFactor() const;
};

}  // namespace wispdeck
