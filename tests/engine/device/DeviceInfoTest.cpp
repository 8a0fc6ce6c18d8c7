/*
 * Checks the device information service against a simulated phone, whose facts are fixed, and
 * against the real Linux host, where mostly ranges and formats can be asserted. Battery and
 * thermal values are changed through the simulated power source after the service has taken
 * ownership of it, and screen values through the engine's screen, so the service has to read them
 * live.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/device/DeviceInfo.h"
#include "engine/device/SimulatedPower.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class DeviceInfoTest : public KilnTest {};

TEST_F(DeviceInfoTest, TheSimulatedPhoneReportsFixedFacts) {
    auto power = std::make_unique<SimulatedPower>();
    // The reference is taken before the pointer is moved into the service; moving a unique_ptr
    // leaves the object at its address, so the test can still steer it afterwards.
    SimulatedPower& battery = *power;
    DeviceInfo& info =
        engine().Install(std::make_unique<DeviceInfo>(engine(), DeviceFacts::Simulated(), std::move(power)));
    const DeviceFacts& facts = info.facts();
    EXPECT_EQ(facts.deviceType, "Handheld");
    EXPECT_EQ(facts.deviceModel, "kiln simulated phone");
    EXPECT_EQ(facts.processorCount, 8);
    EXPECT_EQ(facts.graphicsDeviceName, "kiln software rasteriser");
    EXPECT_EQ(DeviceFacts::Simulated().deviceUniqueIdentifier, facts.deviceUniqueIdentifier)
        << "the same every run";

    EXPECT_FLOAT_EQ(info.batteryLevel(), 0.8f);
    EXPECT_EQ(info.batteryStatus(), BatteryStatus::Discharging);
    battery.SetBattery(1.5f, BatteryStatus::Charging);
    // A level above the range is limited to full: 1.5 reads as 1.
    EXPECT_FLOAT_EQ(info.batteryLevel(), 1.0f);
    EXPECT_EQ(BatteryStatusName(info.batteryStatus()), "Charging");
    battery.SetBattery(-3, BatteryStatus::Unknown);
    // A negative level with an unknown status reads as exactly -1, neither the -3 that was set nor
    // an empty battery's 0.
    EXPECT_FLOAT_EQ(info.batteryLevel(), -1.0f);

    EXPECT_FALSE(info.thermalStatus()) << "Linux has no thermal status";
    battery.SetThermalStatus(2);
    EXPECT_EQ(info.thermalStatus(), 2);

    engine().screen().SetSize(720, 1600);
    engine().screen().SetDpi(420);
    EXPECT_EQ(info.screenWidth(), 720);
    EXPECT_EQ(info.screenHeight(), 1600);
    EXPECT_FLOAT_EQ(info.screenDpi(), 420);
    EXPECT_EQ(info.targetFrameRate(), -1);
}

TEST_F(DeviceInfoTest, TheHostReportsItself) {
    const DeviceFacts facts = DeviceFacts::Host();
    EXPECT_EQ(facts.deviceType, "Desktop");
    EXPECT_EQ(facts.operatingSystemFamily, "Linux");
    EXPECT_NE(facts.operatingSystem.find("Linux"), std::string::npos) << facts.operatingSystem;
    EXPECT_GT(facts.processorCount, 0);
    EXPECT_GT(facts.systemMemorySizeMB, 0);
    EXPECT_EQ(facts.deviceUniqueIdentifier.size(), 16u);
    // Asking the host twice must give the same identifier; its value differs between machines, so
    // only its length and repeatability are checked.
    EXPECT_EQ(DeviceFacts::Host().deviceUniqueIdentifier, facts.deviceUniqueIdentifier);
}

TEST_F(DeviceInfoTest, BuildFactsAndLoadedModules) {
    EXPECT_EQ(DeviceInfo::KilnVersion(), "0.1.0");
    const std::string_view id = DeviceInfo::BuildId();
    // The build identifier is either the word "unknown" or exactly 12 lowercase hexadecimal
    // digits, so both kinds of build pass.
    EXPECT_TRUE(id == "unknown" ||
                (id.size() == 12 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos))
        << id;

    const std::vector<std::string> modules = DeviceInfo::LoadedModules();
    // An assertion that ends the test is needed here, because calling front() on an empty vector
    // is undefined.
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), "kiln_device_tests");
    // Matching by prefix tolerates the version suffix of shared libraries, as in libc.so.6.
    const auto has = [&](std::string_view prefix) {
        return std::any_of(modules.begin(), modules.end(),
                           [&](const std::string& name) { return name.starts_with(prefix); });
    };
    EXPECT_TRUE(has("libc.so")) << "the C library is loaded in every process";
    EXPECT_TRUE(has("libstb")) << "kiln_device links stb";
    EXPECT_TRUE(
        std::none_of(modules.begin(), modules.end(), [](const std::string& name) { return name.empty(); }));
}

}  // namespace
}  // namespace kiln::testing
