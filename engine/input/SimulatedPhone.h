#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kiln {

// The phone in the player's hand, posed in the virtual room (metres, the room's left-handed axes). The AR
// session and scripts move it; the sensors read it. A hand is never perfectly still: unless switched off,
// pitch and roll carry a small tremor that is a fixed function of device time, so a run repeats exactly.
class SimulatedPhone {
public:
    static constexpr float kTremorDegrees = 0.5f;
    // A real accelerometer saturates; so does this one, per axis, in g.
    static constexpr float kAccelerometerRange = 8.0f;
    static constexpr float kStandardGravity = 9.80665f;

    // Where the hand takes the phone. The motion up to the next Step is seen by the accelerometer and
    // the gyroscope.
    void SetPose(glm::vec3 position, glm::quat rotation);
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    // A jump that no sensor sees (scene set-up, a reset of the AR session).
    void Teleport(glm::vec3 position, glm::quat rotation);

    void SetTremor(bool on) { tremor_ = on; }
    bool tremor() const { return tremor_; }

    glm::vec3 position() const { return position_; }
    // The hand's intent, without tremor.
    glm::quat heldRotation() const { return held_; }
    // With the tremor of the last Step: what the camera and the motion sensors see.
    glm::quat rotation() const;

    // Moves to device time `seconds`: the tremor follows, and the motion since the previous Step becomes
    // velocity, acceleration and turn rate. A step back in time or a first step only takes the pose.
    void Step(double seconds);
    glm::vec3 velocity() const { return velocity_; }          // m/s, room axes
    glm::vec3 acceleration() const { return acceleration_; }  // m/s², room axes
    // rad/s about the phone's own axes (left-handed, like the room).
    glm::vec3 angularVelocity() const { return angularVelocity_; }

    // The tremor at a device time: (pitch, 0, roll) in degrees, each within kTremorDegrees.
    static glm::vec3 TremorAt(double seconds);
    // A room vector in the sensors' frame: x right, y up the screen, z out of the screen (right-handed).
    glm::vec3 ToSensorFrame(glm::vec3 room) const;

private:
    glm::vec3 position_{0, 0, 0};
    glm::quat held_{1, 0, 0, 0};
    glm::vec3 tremorAngles_{0, 0, 0};
    bool tremor_ = true;

    bool stepped_ = false;
    bool teleported_ = false;
    double lastSeconds_ = 0;
    glm::vec3 lastPosition_{0, 0, 0};
    glm::quat lastRotation_{1, 0, 0, 0};
    glm::vec3 velocity_{0, 0, 0};
    glm::vec3 acceleration_{0, 0, 0};
    glm::vec3 angularVelocity_{0, 0, 0};
};

}  // namespace kiln
