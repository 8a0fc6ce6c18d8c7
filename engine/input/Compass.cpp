/*
 * Measures the phone's held yaw from north_ and wraps it: yaw 10 with north 30 gives -20, then
 * 340.
 */
#include "engine/input/Compass.h"

#include <cmath>

#include "engine/math/Rotation.h"

namespace kiln {

void Compass::SetEnabled(bool on) {
    enabled_ = supported_ && on;
}

void Compass::SetNorth(float yawDegrees) {
    if (std::isfinite(yawDegrees)) {
        north_ = yawDegrees;
    }
}

void Compass::Sample(const SimulatedPhone& phone) {
    const float yaw = EulerFromQuaternion(phone.heldRotation()).y;
    float heading = std::fmod(yaw - north_, 360.0f);
    if (heading < 0) {
        heading += 360.0f;
    }
    // A tiny negative such as -0.000001 plus 360 rounds to 360 as a float, outside the range.
    heading_ = heading >= 360.0f ? 0.0f : heading;
}

}  // namespace kiln
