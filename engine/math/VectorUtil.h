#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kiln {

float Dot(glm::vec2 a, glm::vec2 b);
float Dot(glm::vec3 a, glm::vec3 b);

// Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
float Angle(glm::vec2 from, glm::vec2 to);
float Angle(glm::vec3 from, glm::vec3 to);

// The unit vector along v, or zero when v is shorter than 1e-5 (never NaN).
glm::vec2 Normalize(glm::vec2 v);
glm::vec3 Normalize(glm::vec3 v);

// v, shortened to maxLength when longer.
glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength);
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);

// Steps at most maxDistance towards target along the straight line and lands on it exactly once within reach.
glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

// t is clamped to [0, 1].
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);

}  // namespace kiln
