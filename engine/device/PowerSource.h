#pragma once

#include <optional>
#include <string_view>

namespace kiln {

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

std::string_view BatteryStatusName(BatteryStatus status);

struct BatteryReading {
    float level = -1;  // 0 to 1; -1 when there is no battery or it cannot be read
    BatteryStatus status = BatteryStatus::Unknown;
};

// The battery and the power service's thermal status.
class PowerSource {
public:
    virtual ~PowerSource() = default;
    virtual BatteryReading Battery() = 0;
    // The platform's thermal status number; none where the platform has no such service (Linux).
    virtual std::optional<int> ThermalStatus() = 0;
};

}  // namespace kiln
