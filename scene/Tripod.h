#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Drawable;
class GameObject;
class Transform;
}  // namespace kiln

namespace wispdeck {

// The stand a live camera or a UV light is mounted on: it follows its item and reaches its legs down to the
// floor.
class Tripod : public kiln::Component {
public:
    void Update() override;

    std::vector<kiln::Ref<kiln::Drawable>> renderers;
    kiln::Ref<kiln::Transform> leg1;
    kiln::Ref<kiln::Transform> leg2;
    kiln::Ref<kiln::Transform> leg3;
    kiln::Ref<kiln::GameObject> attached;

    // Shown and hidden together with the item on it.
    void SetRenderers(bool visible);
};

}  // namespace wispdeck
