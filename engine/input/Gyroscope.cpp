#include "engine/input/Gyroscope.h"

namespace kiln {

void Gyroscope::SetEnabled(bool on) {
    enabled_ = supported_ && on;
}

glm::quat Gyroscope::AttitudeOf(const glm::quat& roomRotation) {
    // glm's quaternion constructor takes w first: this is (x, y, -z, -w).
    return {-roomRotation.w, roomRotation.x, roomRotation.y, -roomRotation.z};
}

glm::vec3 Gyroscope::SensorRate(glm::vec3 phoneRate) {
    // Mirroring z flips the handedness, which turns an axis of rotation by (x, y, z) -> (-x, -y, z).
    return {-phoneRate.x, -phoneRate.y, phoneRate.z};
}

void Gyroscope::Sample(const SimulatedPhone& phone) {
    attitude_ = AttitudeOf(phone.rotation());
    rate_ = SensorRate(phone.angularVelocity());
    gravity_ = phone.ToSensorFrame(glm::vec3(0, -1, 0));
    userAcceleration_ = phone.ToSensorFrame(phone.acceleration() / SimulatedPhone::kStandardGravity);
}

}  // namespace kiln
