#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

const glm::quat kIdentity(1, 0, 0, 0);

float WrapDegrees(float a) {
    if (a < 0) {
        a += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to 360 in float; it reads as 0.
    return a >= 360.0f ? a - 360.0f : a;
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row]; the convention's R[row][column] is m[column][row].
    auto R = [&m](int row, int column) { return m[column][row]; };
    // Rounding can push the entry just past 1, where asin has no answer.
    const float r12 = Clamp(R(1, 2), -1.0f, 1.0f);
    const float x = std::asin(-r12) * kRad2Deg;
    float y = 0;
    float z = 0;
    if (std::fabs(r12) > 0.99999f) {
        // At the poles yaw and roll turn about the same axis; all of it is read as yaw.
        y = std::atan2(-R(2, 0), R(0, 0)) * kRad2Deg;
    } else {
        y = std::atan2(R(0, 2), R(2, 2)) * kRad2Deg;
        z = std::atan2(R(1, 0), R(1, 1)) * kRad2Deg;
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (!(length >= 1e-6f) || !IsFinite(forward)) {
        return kIdentity;
    }
    const glm::vec3 f = forward / length;
    const float upLength = glm::length(up);
    glm::vec3 u = upLength >= 1e-6f && IsFinite(up) ? up / upLength : glm::vec3(0, 1, 0);
    if (glm::length(glm::cross(u, f)) < 1e-6f) {
        u = glm::vec3(0, 0, 1);
        // Looking along z itself with z as up: any up across it will do; take world up.
        if (glm::length(glm::cross(u, f)) < 1e-6f) {
            u = glm::vec3(0, 1, 0);
        }
    }
    const glm::vec3 right = glm::normalize(glm::cross(u, f));
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (!(length >= 1e-6f)) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * kDeg2Rad, axis / length);
}

void ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis) {
    const float length = glm::length(rotation);
    if (!(length > 0.0f)) {
        degrees = 0;
        axis = glm::vec3(1, 0, 0);
        return;
    }
    const glm::quat q = rotation / length;
    // From the vector part's length rather than acos(w): near a full turn w is close to -1 and
    // sqrt(1 - w * w) would lose most of its digits.
    const glm::vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    if (s < 1e-7f) {
        degrees = 0;
        axis = glm::vec3(1, 0, 0);
        return;
    }
    degrees = 2.0f * std::atan2(s, q.w) * kRad2Deg;
    axis = v / s;
}

float Dot(const glm::quat& a, const glm::quat& b) {
    return glm::dot(a, b);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return 2.0f * std::acos(dot) * kRad2Deg;
}

glm::quat Inverse(const glm::quat& rotation) {
    const float squared = glm::dot(rotation, rotation);
    if (!(squared > 0.0f)) {
        return kIdentity;
    }
    return glm::conjugate(rotation) / squared;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat result = glm::slerp(a, b, t);
    const float length = glm::length(result);
    return length > 0.0f ? result / length : kIdentity;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace kiln
