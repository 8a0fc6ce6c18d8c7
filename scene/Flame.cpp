/*
 * Counts down each frame and, at zero, redraws the sprites' mirroring and the height.
 */
#include "scene/Flame.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace wispdeck {

void Flame::Update() {
    timeTillChange -= engine().time().deltaTime();
    if (timeTillChange > 0) {
        return;
    }
    timeTillChange = kChangeInterval;
    Flicker();
}

void Flame::Flicker() {
    kiln::Random& random = engine().random();
    const bool mirrored = random.Range(0, 100) > 50;
    for (const kiln::Ref<kiln::SpriteRenderer>& sprite : {flame1, flame2}) {
        if (sprite) {
            sprite->SetFlipX(mirrored);
        }
    }
    glm::vec3 scale = transform().localScale();
    // Set outright, not multiplied in, so repeated flickers cannot drift the height out of 0.9 to
    // 1.1.
    scale.y = random.Range(0.9f, 1.1f);
    transform().SetLocalScale(scale);
}

}  // namespace wispdeck
