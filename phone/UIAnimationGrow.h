#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class Controller;

// Makes a phone panel grow in each time it is shown, while the interface animation setting is on.
class UIAnimationGrow : public kiln::Component {
public:
    glm::vec3 startSize{1};
    glm::vec3 differenceSize{0};
    kiln::Ref<Controller> controlScript;

    static constexpr float kRate = 10;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace wispdeck
