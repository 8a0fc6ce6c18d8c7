/*
 * Installs the game's services by hand on the test engine, loads the start scene and expects 60
 * frames to pass without a warning or an error. It skips GameRun, so the order matters: settings
 * first, then the services, the scene registration and the load.
 */
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/render/Resources.h"
#include "scenes/SceneRegistry.h"
#include "state/Location.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class GameServicesTest : public kiln::testing::KilnTest {
protected:
    kiln::testing::TempFolder data_;
};

TEST_F(GameServicesTest, TheStartSceneRunsSixtyFramesWithoutAWarning) {
    // The data folder belongs to the fixture, so the run never touches a real save.
    engine().settings().dataDir = data_.path().string();
    engine().settings().ntpLocal = true;  // no test waits on a public time server
    engine().screen().SetSize(540, 1200);
    InstallGameServices(engine(), GameServiceOptions{});
    ASSERT_NE(engine().FindService<kiln::Resources>(), nullptr);
    RegisterGame(engine());
    engine().LoadScene(StartSceneName());
    RunFrames(60);
    EXPECT_EQ(engine().activeSceneName(), StartSceneName());
    const kiln::GameObject* manager = engine().Find("GameManager");
    // This ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(manager, nullptr);
    const auto* location = manager->GetComponent<Location>();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->token, "NONE");
    for (const kiln::LogMessage& message : messages()) {
        EXPECT_NE(message.kind, kiln::LogKind::Warning) << message.text;
        EXPECT_NE(message.kind, kiln::LogKind::Error) << message.text;
    }
}

}  // namespace
}  // namespace wispdeck
