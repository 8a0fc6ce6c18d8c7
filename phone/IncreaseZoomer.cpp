/*
 * Pops an object up from nothing, lets it drift in a random direction, then flies it to goPos and
 * destroys it there. Awake picks the drift and the delay, and Update does the rest every frame.
 */
#include "phone/IncreaseZoomer.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/ui/Canvas.h"

namespace wispdeck {

namespace {
constexpr float kDriftRange = 300;  // canvas units a second
constexpr float kDriftDecay = 100;  // canvas units a second, each second
constexpr float kFlightSpeed = 2000;
constexpr float kGrowRate = 10;
}  // namespace

void IncreaseZoomer::Awake() {
    kiln::Random& random = engine().random();
    xSpeed = random.Range(-kDriftRange, kDriftRange);
    ySpeed = random.Range(-kDriftRange, kDriftRange);
    timeTillGo = random.Range(0.1f, 0.75f);
    transform().SetLocalScale(glm::vec3(0));
}

// Speeds are in canvas units but positions in pixels: at a factor of 2 the flight covers 4,000
// pixels a second.
float IncreaseZoomer::ScaleFactor() const {
    auto* canvas = gameObject().GetComponentInParent<kiln::ui::Canvas>();
    return canvas == nullptr ? 1.0f : canvas->rootCanvas().scaleFactor();
}

void IncreaseZoomer::Update() {
    const float dt = engine().time().deltaTime();
    const float scale = ScaleFactor();
    transform().SetLocalScale(kiln::MoveTowards(transform().localScale(), glm::vec3(1), kGrowRate * dt));
    // The drift fades by 100 a second, so the fastest start, 300, lasts 3 s and can still bend the
    // flight.
    xSpeed = kiln::MoveTowards(xSpeed, 0, kDriftDecay * dt);
    ySpeed = kiln::MoveTowards(ySpeed, 0, kDriftDecay * dt);
    timeTillGo -= dt;
    glm::vec3 position = transform().position();
    if (timeTillGo <= 0) {
        const glm::vec2 flown =
            kiln::MoveTowards(glm::vec2(position), glm::vec2(goPos), kFlightSpeed * scale * dt);
        position = {flown, 0};
    }
    position += glm::vec3(xSpeed, ySpeed, 0) * scale * dt;
    position.z = 0;
    transform().SetPosition(position);
    // Drift is added after the flight step, so the goal may never be hit exactly; a distance
    // within kArrivedPixels counts as arrival, even before the delay ends.
    if (glm::distance(glm::vec2(position), glm::vec2(goPos)) <= kArrivedPixels) {
        engine().Destroy(gameObject());
    }
}

}  // namespace wispdeck
