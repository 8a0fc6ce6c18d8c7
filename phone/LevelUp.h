#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace wispdeck {

// The level-up banner: two lines sweep in from opposite sides, the panel opens, the text unfolds; after five
// seconds it folds away again.
class LevelUp : public kiln::Component {
public:
    kiln::Ref<kiln::ui::Text> levelUpText;
    kiln::Ref<kiln::GameObject> underline1;
    kiln::Ref<kiln::GameObject> underline2;
    kiln::Ref<kiln::GameObject> panel;
    float timeToDisplayLevel = 0;

    static constexpr float kShowSeconds = 5;

    void Start() override;
    void Update() override;
    // Restarts the banner for `level` from its starting pose.
    void levelUp(std::int32_t level);
};

}  // namespace wispdeck
