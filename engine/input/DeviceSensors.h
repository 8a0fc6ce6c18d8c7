#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Service.h"
#include "engine/input/Compass.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/LocationService.h"
#include "engine/input/SensorSettings.h"
#include "engine/input/SimulatedPhone.h"

namespace kiln {

class Engine;

// The phone's motion sensors, compass and location service, read from the simulated phone once a frame
// at BeginFrame. Whatever moves the phone (the AR session, a script) does so before this service's
// BeginFrame, or calls Sample afterwards, so the readings belong to the frame they are read in.
class DeviceSensors : public Service {
public:
    DeviceSensors(Engine& engine, const SensorSettings& settings);

    SimulatedPhone& phone() { return phone_; }
    const SimulatedPhone& phone() const { return phone_; }
    Gyroscope& gyro() { return gyro_; }
    Compass& compass() { return compass_; }
    LocationService& location() { return location_; }

    bool supportsGyroscope() const { return gyro_.supported(); }
    bool supportsAccelerometer() const { return accelerometerSupported_; }
    bool supportsLocationService() const { return location_.supported(); }
    // Gravity plus the phone's own acceleration, in g, in the sensor frame (x right, y up the screen,
    // z out of the screen): an upright phone at rest reads (0, -1, 0). Zero without an accelerometer.
    glm::vec3 acceleration() const { return acceleration_; }

    ServiceOrder order() const override { return ServiceOrder::Sensors; }
    void BeginFrame() override;
    // Reads every sensor from the phone as it is now, at the device clock's time.
    void Sample();

private:
    Engine& engine_;
    SimulatedPhone phone_;
    Gyroscope gyro_;
    Compass compass_;
    LocationService location_;
    bool accelerometerSupported_;
    glm::vec3 acceleration_{0};
};

}  // namespace kiln
