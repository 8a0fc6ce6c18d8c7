/*
 * Grows a panel from nothing to its resting scale after each enabling. Awake must record the made
 * scale before OnEnable sets it to zero; Update then eases towards that scale less a margin. With
 * the setting off, OnEnable leaves the scale and the margin as they were.
 */
#include "phone/UIAnimationGrow.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "state/SaveManager.h"

namespace wispdeck {

void UIAnimationGrow::Awake() {
    startSize = transform().localScale();
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        controlScript = hub->GetComponent<Controller>();
    }
}

void UIAnimationGrow::OnEnable() {
    Controller* hub = controlScript.get();
    SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    if (save == nullptr || !save->settingData.uiAnimation) {
        return;
    }
    const std::string menu = hub->mainUI ? hub->mainUI->currentMenu : std::string();
    if (menu == "camera" || menu == "video" || menu == "sound") {
        differenceSize = glm::vec3(0);
    } else {
        const kiln::Screen& screen = engine().screen();
        // Both sides are cast first, since integer division would make a portrait ratio 0. A 1080
        // by 2160 screen gives 0.5, so the panel rests 0.1 below startSize on each axis.
        const float ratio = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
        differenceSize = glm::vec3(ratio);
    }
    transform().SetLocalScale(glm::vec3(0));
}

void UIAnimationGrow::Update() {
    const float t = kiln::Clamp01(kRate * engine().time().deltaTime());
    const glm::vec3 target = startSize - 0.2f * differenceSize;
    const glm::vec3 at = transform().localScale();
    transform().SetLocalScale(at + (target - at) * t);
}

}  // namespace wispdeck
