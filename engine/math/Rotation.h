#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kiln {

// Euler angles in degrees, applied z, then x, then y (rotation = Ry * Rx * Rz).
glm::quat QuaternionFromEuler(glm::vec3 degrees);
// Each angle in [0, 360); x in [0, 90] or [270, 360). Near the poles (|R[1][2]| > 0.99999) z reads 0
// and the whole yaw goes to y.
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);
// A rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives identity; a forward within 1e-6 of parallel to up uses (0, 0, 1) as up instead
// (and world up when forward itself lies along (0, 0, 1)).
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
// A zero axis gives identity.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// The inverse of AngleAxis: degrees in [0, 360]; identity reads 0 about (1, 0, 0).
void ToAngleAxis(const glm::quat& rotation, float& degrees, glm::vec3& axis);

float Dot(const glm::quat& a, const glm::quat& b);
// The angle in degrees, in [0, 180], of the rotation that takes a to b; 0 for (nearly) equal rotations.
float Angle(const glm::quat& a, const glm::quat& b);
// Identity for a zero quaternion.
glm::quat Inverse(const glm::quat& rotation);

// Along the shortest arc, normalised; t is clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Turns at most maxDegrees from `from` towards `to` and lands on `to` once within reach.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace kiln
