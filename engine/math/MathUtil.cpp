#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace kiln {

float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

int Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::fabs(difference) <= maxDelta) {
        return target;
    }
    return difference > 0 ? current + maxDelta : current - maxDelta;
}

float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    // Weighted sum rather than from + (to - from) * t, so both ends come out exact.
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float RoundHalfToEven(float value) {
    // Work on the magnitude: there magnitude - floor(magnitude) is exact, so a tie is only a true tie.
    // (The rounding mode is left alone, so a library that changes it cannot change this.)
    const float magnitude = std::fabs(value);
    if (!(magnitude < 8388608.0f)) {
        return value;  // already whole (from 2^23 up), or NaN
    }
    const float whole = std::floor(magnitude);
    const float fraction = magnitude - whole;
    float rounded = whole;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) {
        rounded = whole + 1.0f;
    }
    return std::copysign(rounded, value);
}

int RoundHalfToEvenInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const float rounded = RoundHalfToEven(value);
    // 2^31 is exactly representable; the int range's top end is not.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (rounded < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace kiln
