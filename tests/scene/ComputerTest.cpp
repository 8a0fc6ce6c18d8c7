/*
 * Checks what the desk's monitor does as it comes to life: its Computer finds the hub, turns ghost
 * vision on and swaps the activation screen for the warning. All of this happens while MakeMonitor
 * instantiates the template, so a test that wants a hub has to create it first. The shared state
 * is the hub's ghostVisionActive flag and the active state of the two screens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "scene/Computer.h"
#include "scene/Controller.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// The desk's monitor as the desk template makes it: a world-space canvas with its two screens, the
// activation screen showing. No frame runs, so the hub's own start-up stays out of it.
class ComputerTest : public kiln::testing::KilnTest {
protected:
    ComputerTest() {
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        engine().Install(std::make_unique<kiln::ui::UiSystem>(engine()));
        // This untagged camera is made before the tagged one, so a lookup that simply took the
        // first camera would give the canvas the wrong one.
        kiln::GameObject& other = engine().CreateObject("Security Camera");
        other.AddComponent<kiln::Camera>();
        kiln::GameObject& eye = engine().CreateObject("AR Camera");
        eye.SetTag("MainCamera");
        mainCamera_ = eye.AddComponent<kiln::Camera>();
        engine().RegisterTemplate("Monitor", [](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::Engine& e = scene.engine();
            kiln::GameObject& monitor = e.CreateUiObject("MonitorCanvas");
            auto& canvas = monitor.AddComponent<kiln::ui::Canvas>();
            canvas.SetRenderMode(kiln::ui::RenderMode::WorldSpace);
            auto& computer = monitor.AddComponent<Computer>();
            // The canvas and both screens are assigned inside the builder, because Computer
            // already uses them while the monitor is being instantiated.
            computer.myCanvas = canvas;
            computer.activateGhostVisionScreen = Screen(monitor, "Activate", true);
            computer.warningScreen = Screen(monitor, "Warning", false);
            return monitor;
        });
    }

    // The starting states are the reverse of what the tests expect afterwards, so a swap that
    // never happened cannot pass unnoticed.
    static kiln::GameObject& Screen(kiln::GameObject& monitor, const char* name, bool shown) {
        kiln::GameObject& screen = monitor.engine().CreateUiObject(name);
        screen.transform().SetParent(&monitor.transform(), false);
        screen.SetActive(shown);
        return screen;
    }

    Computer& MakeMonitor() {
        Computer* computer = engine().Instantiate(engine().GetTemplate("Monitor")).GetComponent<Computer>();
        // A function returning a reference cannot use gtest's ASSERT macros, which return nothing.
        // The exception ends the test instead of letting a null pointer be dereferenced.
        if (computer == nullptr) {
            throw std::runtime_error("the monitor has no Computer");
        }
        return *computer;
    }

    kiln::Ref<kiln::Camera> mainCamera_;
};

TEST_F(ComputerTest, AtCreationGhostVisionIsOnAndTheMonitorShowsItsWarning) {
    // The object's name matters as much as the component, since the hub is looked for on an object
    // named "Controller".
    auto& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    const Computer& computer = MakeMonitor();
    EXPECT_EQ(computer.controlScript, kiln::Ref<Controller>(hub));
    EXPECT_TRUE(hub.ghostVisionActive);
    EXPECT_FALSE(computer.activateGhostVisionScreen->activeSelf());
    EXPECT_TRUE(computer.warningScreen->activeSelf());
    EXPECT_EQ(computer.myCanvas->worldCamera(), mainCamera_);
}

TEST_F(ComputerTest, PressingActivateAgainKeepsGhostVisionOn) {
    auto& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    Computer& computer = MakeMonitor();
    // Creation has already swapped the screens, so they are put back by hand; otherwise the checks
    // below would pass even if the press did nothing.
    computer.activateGhostVisionScreen->SetActive(true);
    computer.warningScreen->SetActive(false);
    computer.ActivateGhostVision();
    EXPECT_TRUE(hub.ghostVisionActive);
    EXPECT_FALSE(computer.activateGhostVisionScreen->activeSelf());
    EXPECT_TRUE(computer.warningScreen->activeSelf());
}

TEST_F(ComputerTest, WithoutAHubTheScreensStillSwapAndTheReasonIsLogged) {
    // The expectation comes before MakeMonitor because the error is logged during creation.
    ExpectLog(kiln::LogKind::Error, "Computer: no Controller on an object named \"Controller\"");
    const Computer& computer = MakeMonitor();
    EXPECT_FALSE(computer.controlScript);
    EXPECT_TRUE(computer.warningScreen->activeSelf());
}

}  // namespace
}  // namespace wispdeck
