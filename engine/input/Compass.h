#pragma once

#include <optional>

#include "engine/input/SimulatedPhone.h"

namespace kiln {

// The phone's compass. Its true heading is the yaw of the phone's camera from the room's north, in degrees
// clockwise in [0, 360); the magnetic heading is the true one less the field's declination (none unless
// set). Like a real compass it is filtered, so the hand's tremor does not reach it, and its readings change
// only when it samples. Off or missing, every reading is 0.
class Compass {
public:
    static constexpr float kHeadingAccuracy = 5.0f;

    explicit Compass(bool supported) : supported_(supported) {}

    bool supported() const { return supported_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    float trueHeading() const { return enabled_ ? heading_ : 0.0f; }
    float magneticHeading() const { return enabled_ ? magnetic_ : 0.0f; }
    float headingAccuracy() const { return enabled_ ? accuracy_ : 0.0f; }

    // The room's north as a yaw in degrees from +z (the room's forward axis, the default north).
    void SetNorth(float yawDegrees);
    float north() const { return north_; }
    // Degrees east of true north that magnetic north lies; a value that is not finite is ignored.
    void SetDeclination(float degrees);
    float declination() const { return declination_; }
    // The accuracy the next samples report, as a badly calibrated compass would (negative reads as
    // unreliable); nothing gives back the usual kHeadingAccuracy. A value that is not finite is ignored.
    void SetScriptedAccuracy(std::optional<float> degrees);

    void Sample(const SimulatedPhone& phone);

private:
    bool supported_;
    bool enabled_ = false;
    float north_ = 0;
    float declination_ = 0;
    std::optional<float> scriptedAccuracy_;
    float heading_ = 0;
    float magnetic_ = 0;
    float accuracy_ = kHeadingAccuracy;
};

}  // namespace kiln
