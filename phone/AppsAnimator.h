#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace wispdeck {

// Opens and closes the app drawer: the panel fades, grows and slides up, then the icons pop in one by one.
class AppsAnimator : public kiln::Component {
public:
    kiln::Ref<kiln::RectTransform> iconContainer;
    float openDuration = 0.5f;
    float closeDuration = 0.22f;
    float closedScale = 0.88f;
    float slideDistance = 140;
    float panelPortion = 0.6f;
    float iconStartDelay = 0.1f;
    float iconStagger = 0.05f;
    float iconPopPortion = 0.4f;
    float iconOvershoot = 1.4f;

    float Progress() const { return _progress; }
    bool IsOpen() const { return _open; }

    void Awake() override;
    // Runs the drawer toward open or closed by this frame's share; `instant` lands at once.
    void SetOpen(bool open, bool instant);

    static float EaseOutCubic(float t);
    static float EaseOutBack(float t, float overshoot);

private:
    kiln::Ref<kiln::RectTransform> _rect;
    kiln::Ref<kiln::ui::CanvasGroup> _group;
    glm::vec2 _openPos{0, 0};
    float _progress = 0;
    bool _open = false;
    bool _settled = false;

    void Apply();
};

}  // namespace wispdeck
