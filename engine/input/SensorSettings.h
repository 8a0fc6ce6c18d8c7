#pragma once

#include "engine/core/PlatformSettings.h"

namespace kiln {

// What the simulated device has and where it is. Whether each sensor exists is a platform setting
// (default: all of them).
struct SensorSettings {
    bool gyroscopeSupported = true;
    bool accelerometerSupported = true;
    bool compassSupported = true;
    bool locationSupported = true;
    bool locationEnabledByUser = true;
    double latitude = 52.3676;  // degrees, north positive
    double longitude = 4.9041;  // degrees, east positive

    static SensorSettings From(const PlatformSettings& platform) {
        SensorSettings settings;
        settings.gyroscopeSupported = platform.gyroscopeSupported;
        settings.accelerometerSupported = platform.accelerometerSupported;
        settings.compassSupported = platform.compassSupported;
        settings.locationSupported = platform.locationSupported;
        settings.locationEnabledByUser = platform.locationEnabledByUser;
        settings.latitude = platform.latitude;
        settings.longitude = platform.longitude;
        return settings;
    }
};

}  // namespace kiln
