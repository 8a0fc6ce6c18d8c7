#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Xoshiro128StarStar.h"

namespace kiln {
namespace {

// Rejection sampling never needs anywhere near this many tries from a real generator (the chance for the
// sphere is below 1e-40); a scripted list that keeps missing must not hang the game, so after this many
// the last point is pulled onto the boundary instead.
constexpr int kMaxTries = 128;

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

Random::Random() : source_(std::make_unique<Xoshiro128StarStar>(0)) {}

void Random::InitState(std::int32_t seed) {
    source_->Seed(static_cast<std::uint32_t>(seed));
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    source_ = source ? std::move(source) : std::make_unique<Xoshiro128StarStar>(0);
}

std::uint32_t Random::NextRaw() {
    return source_->Next();
}

float Random::value() {
    return static_cast<float>(NextRaw() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float v = value();
    if (v == 1.0f) {
        return b;  // a + (b - a) can miss b by a rounding
    }
    return a + (b - a) * v;
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    return static_cast<int>(a + static_cast<std::int64_t>(NextRaw() % static_cast<std::uint64_t>(span)));
}

glm::vec2 Random::insideUnitCircle() {
    glm::vec2 point(0.0f);
    for (int i = 0; i < kMaxTries; ++i) {
        // One statement a draw: the order of a constructor's arguments is the compiler's choice, and x
        // must take the first draw on every compiler.
        const float x = value() * 2.0f - 1.0f;
        const float y = value() * 2.0f - 1.0f;
        point = glm::vec2(x, y);
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
    return point / glm::length(point);  // outside the disc, so never zero
}

glm::vec3 Random::SignedTriple() {
    const float x = value() * 2.0f - 1.0f;
    const float y = value() * 2.0f - 1.0f;
    const float z = value() * 2.0f - 1.0f;
    return {x, y, z};
}

glm::vec3 Random::insideUnitSphere() {
    glm::vec3 point(0.0f);
    for (int i = 0; i < kMaxTries; ++i) {
        point = SignedTriple();
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
    return point / glm::length(point);
}

glm::vec3 Random::onUnitSphere() {
    glm::vec3 point(0.0f);
    for (int i = 0; i < kMaxTries; ++i) {
        point = SignedTriple();
        const float squared = glm::dot(point, point);
        // Too near the centre its direction is mostly rounding.
        if (squared <= 1.0f && squared > 1e-8f) {
            return point / std::sqrt(squared);
        }
    }
    const float length = glm::length(point);
    return length > 0.0f ? point / length : glm::vec3(0, 0, 1);
}

glm::quat Random::rotation() {
    const float u1 = value();
    const float u2 = value();
    const float u3 = value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    const glm::quat q(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
                      b * std::sin(kTwoPi * u3));
    return glm::normalize(q);
}

}  // namespace kiln
