/*
 * Vector helpers for glm's two- and three-component types. The angle, normalise, clamp and move
 * overloads forward to one template per operation, so both sizes share the same thresholds and
 * edge cases. The functions keep no state and can be called in any order.
 */
#include "engine/math/VectorUtil.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

constexpr float kNormalizeMinLength = 1e-5f;

template <typename V>
float AngleOf(V from, V to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // Negated so that a NaN denominator also lands here and gives 0.
    if (!(denominator > 1e-15f)) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

template <typename V>
V NormalizeOf(V v) {
    const float length = glm::length(v);
    if (!(length >= kNormalizeMinLength)) {
        return V(0.0f);
    }
    return v / length;
}

template <typename V>
V ClampMagnitudeOf(V v, float maxLength) {
    const float squared = glm::dot(v, v);
    // Comparing squares saves the root for vectors that already fit. For (3, 4) and maxLength 2,
    // 25 > 4, so v is scaled by 2 / 5 to (1.2, 1.6).
    if (!(squared > maxLength * maxLength)) {
        return v;
    }
    return v * (maxLength / std::sqrt(squared));
}

template <typename V>
V MoveTowardsOf(V current, V target, float maxDistance) {
    const V difference = target - current;
    const float distance = glm::length(difference);
    // The zero test matters when maxDistance is negative: 0 <= -1 is false, and the step below
    // would divide by zero.
    if (distance == 0.0f || distance <= maxDistance) {
        return target;
    }
    return current + difference * (maxDistance / distance);
}

}  // namespace

float Dot(glm::vec2 a, glm::vec2 b) {
    return glm::dot(a, b);
}
float Dot(glm::vec3 a, glm::vec3 b) {
    return glm::dot(a, b);
}

float Angle(glm::vec2 from, glm::vec2 to) {
    return AngleOf(from, to);
}
float Angle(glm::vec3 from, glm::vec3 to) {
    return AngleOf(from, to);
}

glm::vec2 Normalize(glm::vec2 v) {
    return NormalizeOf(v);
}
glm::vec3 Normalize(glm::vec3 v) {
    return NormalizeOf(v);
}

glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
    return ClampMagnitudeOf(v, maxLength);
}

glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    return MoveTowardsOf(current, target, maxDistance);
}
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    return MoveTowardsOf(current, target, maxDistance);
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace kiln
