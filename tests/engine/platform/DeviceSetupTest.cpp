/*
 * Installs the device services on the fixture's engine, once per test, and checks what each
 * backend puts behind them. InstallDeviceServices hands back a DeviceServices, whose members the
 * tests read directly and, in the first test, also compare with what the engine finds. Results
 * that depend on engine updates, such as the location status, are read only after RunFrames has
 * given the engine a frame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/device/Application.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Gallery.h"
#include "engine/device/Links.h"
#include "engine/device/Permissions.h"
#include "engine/device/Reachability.h"
#include "engine/device/SimulatedPower.h"
#include "engine/input/DeviceSensors.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceSetup.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class DeviceSetupTest : public KilnTest {};

TEST_F(DeviceSetupTest, HeadlessInstallsASimulatedPhone) {
    // Set before the install because the gallery folder is derived from it: this path with
    // "Gallery" appended, as checked below.
    engine().settings().dataDir = "/tmp/wispdeck-device-setup-test";
    DeviceServices device = InstallDeviceServices(engine(), DeviceBackend::Headless, "7");
    // Comparing addresses shows that the engine and the returned struct refer to one and the same
    // object, not to equal copies.
    EXPECT_EQ(engine().FindService<Permissions>(), &device.permissions);
    EXPECT_EQ(engine().FindService<HttpClient>(), &device.http);
    EXPECT_EQ(device.application.version(), "7");
    EXPECT_EQ(device.info.facts().deviceType, "Handheld");
    ASSERT_NE(device.simulatedPower, nullptr);
    EXPECT_EQ(device.clipboard.backend().name(), "memory");
    EXPECT_EQ(device.gallery.folder(), std::filesystem::path("/tmp/wispdeck-device-setup-test/Gallery"));
    EXPECT_TRUE(device.reachability.online());

    device.application.Quit();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(DeviceSetupTest, TheLocationServiceNeedsTheFineLocationPermission) {
    DeviceSensors& sensors = engine().Install(
        std::make_unique<DeviceSensors>(engine(), SensorSettings::From(engine().settings())));
    DeviceServices device = InstallDeviceServices(engine(), DeviceBackend::Headless, "1");
    // No permission has been requested yet, so one frame later this start has ended in Failed.
    sensors.location().Start();
    RunFrames(1);
    EXPECT_EQ(sensors.location().status(), LocationServiceStatus::Failed);

    device.permissions.RequestUserPermission(Permissions::kFineLocation);
    RunFrames(1);
    // The earlier start has already failed, so the service is started again once the permission
    // request has had its frame.
    sensors.location().Start();
    RunFrames(1);
    EXPECT_EQ(sensors.location().status(), LocationServiceStatus::Running);
}

TEST_F(DeviceSetupTest, TheDesktopReportsThisMachine) {
    DeviceServices device = InstallDeviceServices(engine(), DeviceBackend::Desktop, "1");
    EXPECT_EQ(device.simulatedPower, nullptr);
    EXPECT_EQ(device.info.facts().deviceType, "Desktop");
    // An unset and an empty DISPLAY both count as no display; the null test must come first
    // because the pointer is then dereferenced.
    if (const char* display = std::getenv("DISPLAY"); display == nullptr || *display == '\0') {
        EXPECT_EQ(device.clipboard.backend().name(), "memory") << "no display, no system clipboard";
        EXPECT_TRUE(Logged("no system clipboard"));
    }
    // The engine goes before SDL does, so its services are not left holding SDL resources after
    // the shutdown.
    EndEngine();
    SDL_Quit();
}

}  // namespace
}  // namespace kiln::testing
