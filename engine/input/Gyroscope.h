#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/input/SimulatedPhone.h"

namespace kiln {

// The phone's gyroscope, read in the sensor's right-handed frame (x right, y up the screen, z out of
// the screen). The attitude of a phone whose room rotation is q reads (q.x, q.y, -q.z, -q.w), the same
// rotation mirrored into that frame, so a game that converts with (x, y, -z, -w) gets q back. Off or
// missing, it reads identity and zero.
class Gyroscope {
public:
    explicit Gyroscope(bool supported) : supported_(supported) {}

    bool supported() const { return supported_; }
    bool enabled() const { return enabled_; }
    // Has no effect on a device without a gyroscope.
    void SetEnabled(bool on);

    glm::quat attitude() const { return enabled_ ? attitude_ : glm::quat(1, 0, 0, 0); }
    // rad/s about the sensor axes, counter-clockwise positive. The simulated sensor has no bias, so the
    // raw rate is the unbiased one.
    glm::vec3 rotationRateUnbiased() const { return enabled_ ? rate_ : glm::vec3(0); }
    glm::vec3 rotationRate() const { return rotationRateUnbiased(); }
    // Gravity and the phone's own acceleration apart, in g, in the sensor frame.
    glm::vec3 gravity() const { return enabled_ ? gravity_ : glm::vec3(0); }
    glm::vec3 userAcceleration() const { return enabled_ ? userAcceleration_ : glm::vec3(0); }

    void Sample(const SimulatedPhone& phone);

    static glm::quat AttitudeOf(const glm::quat& roomRotation);
    // A turn rate about the room-handed phone axes, mirrored into the sensor frame.
    static glm::vec3 SensorRate(glm::vec3 phoneRate);

private:
    bool supported_;
    bool enabled_ = false;
    glm::quat attitude_{1, 0, 0, 0};
    glm::vec3 rate_{0};
    glm::vec3 gravity_{0};
    glm::vec3 userAcceleration_{0};
};

}  // namespace kiln
