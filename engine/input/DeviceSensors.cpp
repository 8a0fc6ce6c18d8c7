/*
 * Advances the simulated phone, then lets the sensors read it. The step comes first so that they
 * see the phone at the current time. Monotonic seconds drive the motion and the location start
 * delay; UTC serves only the location update.
 */
#include "engine/input/DeviceSensors.h"

#include <algorithm>
#include <chrono>

#include <glm/common.hpp>

#include "engine/core/Engine.h"

namespace kiln {

DeviceSensors::DeviceSensors(Engine& engine, const SensorSettings& settings)
    : engine_(engine),
      gyro_(settings.gyroscopeSupported),
      compass_(settings.compassSupported),
      location_(settings.locationSupported, settings.locationEnabledByUser, settings.latitude,
                settings.longitude),
      accelerometerSupported_(settings.accelerometerSupported) {}

void DeviceSensors::BeginFrame() {
    Sample();
}

void DeviceSensors::Sample() {
    const Clock& clock = engine_.clock();
    const double seconds = std::chrono::duration<double>(clock.Monotonic()).count();
    const double utc = std::chrono::duration<double>(clock.UtcNow().time_since_epoch()).count();

    phone_.Step(seconds);
    gyro_.Sample(phone_);
    compass_.Sample(phone_);
    location_.Update(seconds, utc);

    if (!accelerometerSupported_) {
        return;
    }
    // Gravity is one unit down and the phone's acceleration is scaled to match: one standard
    // gravity downward adds up to (0, -2, 0).
    const glm::vec3 room = glm::vec3(0, -1, 0) + phone_.acceleration() / SimulatedPhone::kStandardGravity;
    // Clamping follows the rotation because the range applies to the sensor's own axes, each by
    // itself.
    acceleration_ = glm::clamp(phone_.ToSensorFrame(room), glm::vec3(-SimulatedPhone::kAccelerometerRange),
                               glm::vec3(SimulatedPhone::kAccelerometerRange));
}

}  // namespace kiln
