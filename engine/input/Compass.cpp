#include "engine/input/Compass.h"

#include <cmath>

#include "engine/math/Rotation.h"

namespace kiln {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // A tiny negative remainder rounds up to 360 when shifted; adding 0 turns a -0 remainder into 0.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

}  // namespace

void Compass::SetEnabled(bool on) {
    enabled_ = supported_ && on;
}

void Compass::SetNorth(float yawDegrees) {
    if (std::isfinite(yawDegrees)) {
        north_ = yawDegrees;
    }
}

void Compass::SetDeclination(float degrees) {
    if (std::isfinite(degrees)) {
        declination_ = degrees;
    }
}

void Compass::SetScriptedAccuracy(std::optional<float> degrees) {
    if (degrees && !std::isfinite(*degrees)) {
        return;
    }
    scriptedAccuracy_ = degrees;
}

void Compass::Sample(const SimulatedPhone& phone) {
    const float yaw = EulerFromQuaternion(phone.heldRotation()).y;
    heading_ = WrapDegrees(yaw - north_);
    magnetic_ = WrapDegrees(heading_ - declination_);
    accuracy_ = scriptedAccuracy_.value_or(kHeadingAccuracy);
}

}  // namespace kiln
