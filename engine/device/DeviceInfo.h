#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/device/DeviceFacts.h"
#include "engine/device/PowerSource.h"

namespace kiln {

class Engine;

// Device facts, battery and thermal status, the display's numbers and what kiln build this is.
class DeviceInfo : public Service {
public:
    // A null power source reads as no battery.
    DeviceInfo(Engine& engine, DeviceFacts facts, std::unique_ptr<PowerSource> power);
    ServiceOrder order() const override { return ServiceOrder::Device; }

    const DeviceFacts& facts() const { return facts_; }

    float batteryLevel() const;
    BatteryStatus batteryStatus() const;
    std::optional<int> thermalStatus() const;
    PowerSource& power() { return *power_; }

    int screenWidth() const;
    int screenHeight() const;
    float screenDpi() const;
    // -1: as fast as the platform goes.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

    static std::string_view KilnVersion();
    static std::string_view BuildId();
    // The file names of the code modules loaded in this process (the executable first, then every
    // shared library, in load order), from dl_iterate_phdr(3).
    static std::vector<std::string> LoadedModules();

private:
    Engine& engine_;
    DeviceFacts facts_;
    std::unique_ptr<PowerSource> power_;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 0;
};

}  // namespace kiln
