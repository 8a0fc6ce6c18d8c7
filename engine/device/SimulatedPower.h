#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/device/PowerSource.h"

namespace kiln {

// The headless phone's battery: steady at what a script or test sets (80 %, discharging, unless told),
// and no thermal status, as on Linux.
class SimulatedPower : public PowerSource {
public:
    BatteryReading Battery() override { return battery_; }
    std::optional<int> ThermalStatus() override { return thermal_; }

    // Clamped to [0, 1]; a negative or non-finite level reads as no battery (-1).
    void SetBattery(float level, BatteryStatus status) {
        battery_.level = std::isfinite(level) && level >= 0 ? std::min(level, 1.0f) : -1.0f;
        battery_.status = status;
    }
    void SetThermalStatus(std::optional<int> status) { thermal_ = status; }

private:
    BatteryReading battery_{0.8f, BatteryStatus::Discharging};
    std::optional<int> thermal_;
};

}  // namespace kiln
