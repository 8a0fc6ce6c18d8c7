/*
 * Gives a battery status the spelling of its enumerator; a value outside the enumeration, such as
 * one made by a cast, leaves the switch and becomes "Unknown".
 */
#include "engine/device/PowerSource.h"

namespace kiln {

std::string_view BatteryStatusName(BatteryStatus status) {
    switch (status) {
        case BatteryStatus::Unknown:
            return "Unknown";
        case BatteryStatus::Charging:
            return "Charging";
        case BatteryStatus::Discharging:
            return "Discharging";
        case BatteryStatus::NotCharging:
            return "NotCharging";
        case BatteryStatus::Full:
            return "Full";
    }
    return "Unknown";
}

}  // namespace kiln
