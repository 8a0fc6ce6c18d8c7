#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace wispdeck {

// A candle's flame: every hundredth of a second it mirrors or straightens both sprites at random and
// stretches a little in height, so it flickers.
class Flame : public kiln::Component {
public:
    static constexpr float kChangeInterval = 0.01f;

    kiln::Ref<kiln::SpriteRenderer> flame1;
    kiln::Ref<kiln::SpriteRenderer> flame2;
    float timeTillChange = 0;

    void Update() override;

private:
    void Flicker();
};

}  // namespace wispdeck
