/*
 * Drives the level-up banner by easing object poses each frame. levelUp() sets the text and
 * starting pose and loads a countdown; Update() eases everything to the open pose while the
 * countdown lasts, then to the folded pose that Start() also sets. The lines cross the screen:
 * underline1 enters at x 300, rests at 0 and leaves to -300, with underline2 mirrored.
 */
#include "phone/LevelUp.h"

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

namespace wispdeck {

namespace {

constexpr float kRate = 15;

// Covers a share t of the remaining distance. At 60 frames a second t is 15 / 60 = 0.25, so x runs
// 300, 225, 168.75 and so on.
void Ease(kiln::Transform& transform, glm::vec3 target, float t) {
    const glm::vec3 at = transform.localPosition();
    transform.SetLocalPosition(at + (target - at) * t);
}

void EaseScale(kiln::Transform& transform, glm::vec3 target, float t) {
    const glm::vec3 at = transform.localScale();
    transform.SetLocalScale(at + (target - at) * t);
}

}  // namespace

void LevelUp::Start() {
    if (underline1) {
        underline1->transform().SetLocalPosition({-300, 0, 0});
    }
    if (underline2) {
        underline2->transform().SetLocalPosition({300, -15, 0});
    }
    if (panel) {
        panel->transform().SetLocalScale({1, 0, 0});
    }
}

void LevelUp::levelUp(std::int32_t level) {
    if (levelUpText) {
        levelUpText->transform().SetLocalScale({1, 0, 1});
        levelUpText->SetText("Level " + std::to_string(level));
    }
    if (underline1) {
        underline1->transform().SetLocalPosition({300, 0, 0});
    }
    if (underline2) {
        underline2->transform().SetLocalPosition({-300, -15, 0});
    }
    timeToDisplayLevel = kShowSeconds;
}

void LevelUp::Update() {
    const float dt = engine().time().deltaTime();
    timeToDisplayLevel -= dt;
    // The clamp makes a frame longer than 1/15 s land on the target instead of overshooting it.
    const float t = kiln::Clamp01(kRate * dt);
    if (!underline1 || !underline2 || !panel) {
        return;
    }
    if (timeToDisplayLevel >= 0) {
        Ease(underline1->transform(), {0, 0, 0}, t);
        Ease(underline2->transform(), {0, -15, 0}, t);
        EaseScale(panel->transform(), {1, 1, 0}, t);
        // The text waits until the first line has all but reached the centre, about 23 frames at
        // 60 a second.
        if (levelUpText && std::abs(underline1->transform().localPosition().x) <= 0.5f) {
            EaseScale(levelUpText->transform(), {1, 1, 1}, t);
        }
        return;
    }
    EaseScale(panel->transform(), {1, 0, 0}, t);
    Ease(underline1->transform(), {-300, 0, 0}, t);
    Ease(underline2->transform(), {300, -15, 0}, t);
}

}  // namespace wispdeck
