#pragma once

#include <cstdint>
#include <optional>

#include "engine/device/PowerSource.h"

namespace kiln {

// The desktop's battery through SDL2 (which reads the system's power supply), at most once a second,
// since the game may ask every frame. Linux has no thermal status service.
// Does: the level and whether it charges. Does not: thermal status (always none), or notify changes.
class SdlPower : public PowerSource {
public:
    BatteryReading Battery() override;
    std::optional<int> ThermalStatus() override { return std::nullopt; }

private:
    BatteryReading last_;
    std::uint64_t readAt_ = 0;
    bool read_ = false;
};

}  // namespace kiln
