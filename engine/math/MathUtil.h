#pragma once

#include <limits>

namespace kiln {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Steps at most maxDelta towards target and lands on it exactly once within reach.
// A negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// The shortest signed turn in degrees from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates along the shortest turn; t is clamped to [0, 1]. The result is not wrapped to [0, 360).
float LerpAngle(float a, float b, float t);
// MoveTowards for angles in degrees: follows the shortest turn and lands on target's direction.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease between from and to; t is clamped to [0, 1], so t = 0 gives from and t = 1 gives to exactly.
float SmoothStep(float from, float to, float t);

// Equal within a millionth of the larger magnitude, or within a few denormals near zero.
bool Approximately(float a, float b);

// Ties go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0 (the sign is kept).
float RoundHalfToEven(float value);
// As RoundHalfToEven, saturated to the int range; NaN gives 0.
int RoundHalfToEvenInt(float value);

}  // namespace kiln
