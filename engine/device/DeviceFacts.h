#pragma once

#include <string>

namespace kiln {

// What the game may learn about the machine it runs on. Headless runs report a fixed simulated phone, so
// their logs repeat on every machine; the desktop reports the machine itself. The graphics device is
// kiln's own software rasteriser in both.
struct DeviceFacts {
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;  // "Handheld" or "Desktop"
    std::string deviceUniqueIdentifier;
    std::string operatingSystem;
    std::string operatingSystemFamily;
    std::string processorType;
    int processorCount = 0;
    int processorFrequencyMHz = 0;
    int systemMemorySizeMB = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVersion;
    int graphicsMemorySizeMB = 0;
    int graphicsShaderLevel = 0;
    bool graphicsMultiThreaded = false;

    static DeviceFacts Simulated();
    // Read from /proc, /sys, /etc and uname(2); what cannot be read stays empty or 0.
    static DeviceFacts Host();
};

}  // namespace kiln
