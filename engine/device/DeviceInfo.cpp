/*
 * Answers questions about the device by passing them on: power readings to the power source,
 * display numbers to the engine's screen, build texts to BuildInfo. Nothing of these is cached, so
 * each call asks again. The module list is built by a C callback that dl_iterate_phdr runs once
 * per loaded object.
 */
#include "engine/device/DeviceInfo.h"

#include <link.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/device/BuildInfo.h"

namespace kiln {
namespace {

// No battery at all: what a desktop without one, or a missing power source, reads.
class NoPower : public PowerSource {
public:
    BatteryReading Battery() override { return {}; }
    std::optional<int> ThermalStatus() override { return std::nullopt; }
};

// Returning 0 keeps dl_iterate_phdr going; another value would end the walk early.
int CollectModule(dl_phdr_info* info, std::size_t /*size*/, void* data) {
    auto& names = *static_cast<std::vector<std::string>*>(data);
    std::string path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (path.empty() && names.empty()) {
        // The first entry, without a name, is the executable itself.
        std::error_code error;
        path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    }
    if (path.empty()) {
        return 0;  // the vDSO and other nameless mappings
    }
    std::string name = std::filesystem::path(path).filename().string();
    // Modules are compared by file name only, so two of the same name from different folders give
    // one entry, at the place of the first.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
    return 0;
}

}  // namespace

// power_ is never null after this, which the battery and thermal getters rely on.
DeviceInfo::DeviceInfo(Engine& engine, DeviceFacts facts, std::unique_ptr<PowerSource> power)
    : engine_(engine),
      facts_(std::move(facts)),
      power_(power ? std::move(power) : std::make_unique<NoPower>()) {}

float DeviceInfo::batteryLevel() const {
    return power_->Battery().level;
}

BatteryStatus DeviceInfo::batteryStatus() const {
    return power_->Battery().status;
}

std::optional<int> DeviceInfo::thermalStatus() const {
    return power_->ThermalStatus();
}

int DeviceInfo::screenWidth() const {
    return engine_.screen().width();
}

int DeviceInfo::screenHeight() const {
    return engine_.screen().height();
}

float DeviceInfo::screenDpi() const {
    return engine_.screen().dpi();
}

std::string_view DeviceInfo::KilnVersion() {
    return BuildInfo::KilnVersion();
}

std::string_view DeviceInfo::BuildId() {
    return BuildInfo::BuildId();
}

std::vector<std::string> DeviceInfo::LoadedModules() {
    std::vector<std::string> names;
    // The walk finishes before the call returns, so a pointer to the local vector is enough.
    dl_iterate_phdr(CollectModule, &names);
    return names;
}

}  // namespace kiln
