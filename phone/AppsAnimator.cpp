/*
 * Derives the whole look of the drawer from one number, _progress, which runs from 0 (closed) to 1
 * (open). SetOpen moves it by one frame's share, so it has to be called every frame until the
 * drawer settles, and Apply turns it into panel and icon values.
 */
#include "phone/AppsAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

namespace wispdeck {

float AppsAnimator::EaseOutCubic(float t) {
    const float rest = 1 - t;
    return 1 - rest * rest * rest;
}

float AppsAnimator::EaseOutBack(float t, float overshoot) {
    const float back = t - 1;
    return 1 + (overshoot + 1) * back * back * back + overshoot * back * back;
}

void AppsAnimator::Awake() {
    _rect = dynamic_cast<kiln::RectTransform*>(&transform());
    _group = GetComponent<kiln::ui::CanvasGroup>();
    _settled = false;
    _openPos = {0, 0};
    _progress = 0;
    Apply();
}

void AppsAnimator::SetOpen(bool open, bool instant) {
    if (open != _open) {
        _open = open;
        // A change of direction keeps _progress, so a half-open drawer closes from where it is.
        _settled = false;
    } else if (_settled) {
        return;
    }
    const float target = _open ? 1.0f : 0.0f;
    if (instant) {
        _progress = target;
    } else {
        // The floor keeps a duration of 0 from dividing by zero.
        const float duration = std::max(_open ? openDuration : closeDuration, 0.01f);
        _progress = kiln::MoveTowards(_progress, target, engine().time().unscaledDeltaTime() / duration);
    }
    Apply();
    _settled = kiln::Approximately(_progress, target);
}

void AppsAnimator::Apply() {
    const float p = _progress;
    // With panelPortion 0.6, progress 0.3 gives e = 0.875: scale 0.985 and 17.5 units below the
    // open position.
    const float e = EaseOutCubic(kiln::Clamp01(p / panelPortion));
    if (_group) {
        _group->SetAlpha(e);
        _group->SetBlocksRaycasts(p > 0.001f);
        _group->SetInteractable(_open);
    }
    if (_rect) {
        const float scale = closedScale + e * (1 - closedScale);
        _rect->SetLocalScale({scale, scale, 1});
        _rect->SetAnchoredPosition(_openPos + glm::vec2(0, -slideDistance * (1 - e)));
    }
    if (!iconContainer) {
        return;
    }
    // Counts active icons only, so a hidden one leaves no gap in the stagger. By default icon 3
    // pops between progress 0.25 and 0.65, and icon 10 ends exactly at 1.
    int k = 0;
    for (kiln::Transform* icon : iconContainer->children()) {
        if (!icon->gameObject().activeSelf()) {
            continue;
        }
        const float c =
            kiln::Clamp01((p - (iconStartDelay + iconStagger * static_cast<float>(k))) / iconPopPortion);
        const float pop = EaseOutBack(c, iconOvershoot);
        icon->SetLocalScale({pop, pop, 1});
        ++k;
    }
}

}  // namespace wispdeck
