#include "engine/input/SimulatedPhone.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Perlin.h"
#include "engine/math/Rotation.h"

namespace kiln {
namespace {

// Rows of the noise field for pitch and roll; off the whole numbers, where the noise is always 0.5.
constexpr float kPitchRow = 0.37f;
constexpr float kRollRow = 7.61f;
// Noise cells a second: a slow sway of the hand rather than a buzz.
constexpr double kTremorRate = 1.7;

float TremorAngle(double seconds, float row) {
    // Wrap the time before it becomes a float, so the noise keeps its detail in long runs (the field
    // repeats every 256 cells anyway).
    const double cells = std::fmod(seconds * kTremorRate, 256.0);
    const float noise = PerlinNoise(static_cast<float>(cells), row);
    const float angle = (2.0f * noise - 1.0f) * SimulatedPhone::kTremorDegrees;
    return std::clamp(angle, -SimulatedPhone::kTremorDegrees, SimulatedPhone::kTremorDegrees);
}

}  // namespace

void SimulatedPhone::SetPose(glm::vec3 position, glm::quat rotation) {
    position_ = position;
    SetRotation(rotation);
}

void SimulatedPhone::SetPosition(glm::vec3 position) {
    position_ = position;
}

void SimulatedPhone::SetRotation(glm::quat rotation) {
    const float length = glm::length(rotation);
    held_ = length > 1e-6f && std::isfinite(length) ? rotation / length : glm::quat(1, 0, 0, 0);
}

void SimulatedPhone::Teleport(glm::vec3 position, glm::quat rotation) {
    SetPose(position, rotation);
    teleported_ = true;
}

glm::quat SimulatedPhone::rotation() const {
    if (tremorAngles_ == glm::vec3(0, 0, 0)) {
        return held_;
    }
    return glm::normalize(held_ * QuaternionFromEuler(tremorAngles_));
}

glm::vec3 SimulatedPhone::TremorAt(double seconds) {
    if (!std::isfinite(seconds)) {
        return {0, 0, 0};
    }
    return {TremorAngle(seconds, kPitchRow), 0, TremorAngle(seconds, kRollRow)};
}

void SimulatedPhone::Step(double seconds) {
    tremorAngles_ = tremor_ ? TremorAt(seconds) : glm::vec3(0, 0, 0);
    const glm::quat now = rotation();
    const double dt = seconds - lastSeconds_;
    if (stepped_ && !teleported_ && dt == 0) {
        return;  // no time has passed: keep the last readings
    }
    if (!stepped_ || teleported_ || dt < 0) {
        velocity_ = acceleration_ = angularVelocity_ = glm::vec3(0, 0, 0);
    } else {
        const auto step = static_cast<float>(dt);
        const glm::vec3 velocity = (position_ - lastPosition_) / step;
        acceleration_ = (velocity - velocity_) / step;
        velocity_ = velocity;

        glm::quat delta = glm::inverse(lastRotation_) * now;
        if (delta.w < 0) {
            delta = -delta;
        }
        const glm::vec3 axis(delta.x, delta.y, delta.z);
        const float sine = glm::length(axis);
        angularVelocity_ =
            sine > 1e-9f ? axis / sine * (2.0f * std::atan2(sine, delta.w) / step) : glm::vec3(0);
    }
    stepped_ = true;
    teleported_ = false;
    lastSeconds_ = seconds;
    lastPosition_ = position_;
    lastRotation_ = now;
}

glm::vec3 SimulatedPhone::ToSensorFrame(glm::vec3 room) const {
    const glm::vec3 local = glm::inverse(rotation()) * room;
    // The room is left-handed with z ahead of the camera; the sensors' z comes out of the screen.
    return {local.x, local.y, -local.z};
}

}  // namespace kiln
