#pragma once

#include "engine/input/SimulatedPhone.h"

namespace kiln {

// The phone's compass. Its heading is the yaw of the phone's camera from the room's north, in degrees
// clockwise in [0, 360); the simulated field has no declination, so the magnetic heading equals the true
// one. Like a real compass it is filtered, so the hand's tremor does not reach it. Off or missing, every
// reading is 0.
class Compass {
public:
    static constexpr float kHeadingAccuracy = 5.0f;

    explicit Compass(bool supported) : supported_(supported) {}

    bool supported() const { return supported_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    float trueHeading() const { return enabled_ ? heading_ : 0.0f; }
    float magneticHeading() const { return enabled_ ? heading_ : 0.0f; }
    float headingAccuracy() const { return enabled_ ? kHeadingAccuracy : 0.0f; }

    // The room's north as a yaw in degrees from +z (the room's forward axis, the default north).
    void SetNorth(float yawDegrees);
    float north() const { return north_; }

    void Sample(const SimulatedPhone& phone);

private:
    bool supported_;
    bool enabled_ = false;
    float north_ = 0;
    float heading_ = 0;
};

}  // namespace kiln
