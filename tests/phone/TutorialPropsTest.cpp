#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "phone/Tutorial.h"
#include "phone/TutorialBoardSign.h"
#include "phone/TutorialIdentification.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "scene/Waypoint.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class TutorialPropsTest : public kiln::testing::KilnTest {
protected:
    static constexpr int kArMeshLayer = 8;

    TutorialPropsTest() {
        Tutorial::ResetForTests();
        Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "evidencemotion", glm::vec3(0), glm::vec3(0), "",
                                        0);
        Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(0), "boardfly",
                                        0);
        Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(0), "", 0);
        engine().layers().SetName(kArMeshLayer, "ARMesh");
    }
    ~TutorialPropsTest() override { Tutorial::ResetForTests(); }

    TutorialIdentification& Identification(const char* action) {
        kiln::GameObject& object = engine().CreateObject(action);
        auto& identification = object.AddComponent<TutorialIdentification>();
        identification.myRender = object.AddComponent<kiln::MeshRenderer>();
        identification.myAction = action;
        return identification;
    }

    // A board at the origin, a camera 6 m above it, and an aim straight down, which the aiming pivot's
    // turn about the vertical leaves as it is.
    TutorialBoardSign& Board() {
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        kiln::GameObject& camera = engine().CreateObject("AR Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<kiln::Camera>();
        camera.transform().SetPosition(glm::vec3(0, 6, 0));

        kiln::GameObject& board = engine().CreateObject("boardsign");
        auto& sign = board.AddComponent<TutorialBoardSign>();
        sign.detection = engine().CreateObject("detection");
        sign.detection->transform().SetParent(&board.transform(), false);
        sign.flyingBoard = engine().CreateObject("boardfly");
        sign.flyingBoard->transform().SetParent(&board.transform(), false);
        sign.flyingBoard->SetActive(false);
        kiln::GameObject& pivot = engine().CreateObject("aiming");
        kiln::GameObject& aim = engine().CreateObject("aim");
        aim.transform().SetParent(&pivot.transform(), false);
        aim.transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));
        sign.aiming = pivot.transform();
        kiln::GameObject& propeller = engine().CreateObject("propeller");
        sign.propeller = propeller.transform();
        return sign;
    }
};

TEST_F(TutorialPropsTest, AnIdentificationIsDrawnOnlyOnItsStep) {
    TutorialIdentification& motion = Identification("evidencemotion");
    TutorialIdentification& other = Identification("evidenceemf");
    RunFrames(1);
    EXPECT_TRUE(motion.myRender->enabled());
    EXPECT_FALSE(other.myRender->enabled());
    Tutorial::tutorialPhase = 1;
    RunFrames(1);
    EXPECT_FALSE(motion.myRender->enabled());
    // Outside the tutorial the table's step still decides.
    Tutorial::tutorialPhase = 0;
    Tutorial::inTutorial = false;
    RunFrames(1);
    EXPECT_TRUE(motion.myRender->enabled());
}

TEST_F(TutorialPropsTest, TheFlyingTargetHoversFiveMetresAheadWithNothingInFront) {
    // Nothing within 10 m below the camera.
    TutorialBoardSign& sign = Board();
    Tutorial::tutorialPhase = 1;
    RunFrames(1);
    EXPECT_TRUE(sign.flyingTarget);
    EXPECT_FALSE(sign.detection->activeSelf());
    RunFrames(300);
    const glm::vec3 at = sign.flyingBoard->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
    EXPECT_TRUE(sign.flyingBoard->activeSelf());
}

TEST_F(TutorialPropsTest, WithAWallFourMetresAheadTheTargetHoversHalfWay) {
    TutorialBoardSign& sign = Board();
    // A scanned floor 4 m below the camera: its top face at y = 2.
    kiln::GameObject& floor = engine().CreateObject("floor");
    floor.SetLayer(kArMeshLayer);
    floor.transform().SetPosition(glm::vec3(0, 1.5f, 0));
    floor.AddComponent<kiln::BoxCollider>().SetSize(glm::vec3(10, 1, 10));
    // Something on another layer in the way is not the scanned mesh.
    kiln::GameObject& prop = engine().CreateObject("prop");
    prop.transform().SetPosition(glm::vec3(0, 4.5f, 0));
    prop.AddComponent<kiln::BoxCollider>().SetSize(glm::vec3(1, 1, 1));
    Tutorial::tutorialPhase = 1;
    RunFrames(300);
    EXPECT_NEAR(sign.flyingBoard->transform().position().y, 4, 1e-3f);
}

TEST_F(TutorialPropsTest, OffItsStepTheTargetSinksAndHides) {
    TutorialBoardSign& sign = Board();
    Tutorial::tutorialPhase = 1;
    RunFrames(60);
    ASSERT_TRUE(sign.flyingBoard->activeSelf());
    Tutorial::tutorialPhase = 2;
    RunFrames(1);
    EXPECT_FALSE(sign.flyingTarget);
    RunFrames(300);
    EXPECT_FALSE(sign.flyingBoard->activeSelf());
    EXPECT_LE(sign.flyingBoard->transform().localPosition().y, -1);
    // The detection part stays hidden for good.
    EXPECT_FALSE(sign.detection->activeSelf());
}

TEST_F(TutorialPropsTest, ThePropellerSpinsTheAimTurnsWhileFlyingAndTheBoardFacesTheDesk) {
    TutorialBoardSign& sign = Board();
    // Only the board runs here: the hub is its reference holder, not a started scene.
    Controller& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    hub.SetEnabled(false);
    // The desk is only a place to face: without a save to read its skin from it stands bare.
    ExpectLog(kiln::LogKind::Error, "ToolDesk.LoadDeskSkin: skinJson is not assigned in the Inspector.");
    ToolDesk& desk = engine().CreateObject("ToolDesk").AddComponent<ToolDesk>();
    desk.transform().SetPosition(glm::vec3(3, -1, 0));
    hub.toolDeskScript = desk;
    Tutorial::tutorialPhase = 1;
    RunFrames(1);  // Start, and the step turns flying on
    const glm::vec3 madeAt = sign.transform().position();
    const float aimBefore = sign.aiming->eulerAngles().y;
    const float propellerBefore = sign.propeller->localEulerAngles().z;
    RunFrames(1, 0.01f);
    EXPECT_NEAR(sign.propeller->localEulerAngles().z - propellerBefore, 10, 1e-2f);
    EXPECT_NEAR(sign.aiming->eulerAngles().y - aimBefore, 0.25f, 1e-3f);
    // Facing the desk keeps only the yaw; with no waypoint the board stays where it was made.
    EXPECT_NEAR(sign.transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(sign.transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_EQ(sign.transform().position(), madeAt);
}

TEST_F(TutorialPropsTest, TheBoardStandsOnTheNearestNodesFloorFacingTheDeskOnceTheGraphHasOne) {
    TutorialBoardSign& sign = Board();
    sign.transform().SetPosition(glm::vec3(1, 0.5f, 1));
    Controller& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    hub.SetEnabled(false);
    ExpectLog(kiln::LogKind::Error, "ToolDesk.LoadDeskSkin: skinJson is not assigned in the Inspector.");
    ToolDesk& desk = engine().CreateObject("ToolDesk").AddComponent<ToolDesk>();
    desk.transform().SetPosition(glm::vec3(-4, 0, 4));
    hub.toolDeskScript = desk;
    RunFrames(3);
    EXPECT_FALSE(sign.myWaypoint) << "no node yet";
    EXPECT_EQ(sign.transform().position(), glm::vec3(1, 0.5f, 1)) << "it stays where it was made";

    const auto node = [&](glm::vec3 at, glm::vec3 floor) {
        kiln::GameObject& object = engine().CreateObject("Waypoint");
        object.transform().SetPosition(at);
        kiln::Ref<Waypoint> made = object.AddComponent<Waypoint>();
        made->floor = floor;
        hub.waypoints.push_back(made);
        return made;
    };
    node({6, 1, 1}, {6, 0, 1});
    const kiln::Ref<Waypoint> nearest = node({1, 1.2f, -1}, {1, 0.02f, -1});
    node({1, 1.2f, 3}, {1, 0, 3});  // as near, but later in the list
    RunFrames(1);
    EXPECT_EQ(sign.myWaypoint, nearest) << "retried the next frame";
    EXPECT_EQ(sign.transform().position(), glm::vec3(1, 0.02f, -1));
    RunFrames(1);
    // From (1, -1) the desk at (-4, 4) lies along (-5, 5): a yaw of 315 degrees.
    EXPECT_NEAR(sign.transform().eulerAngles().y, 315, 1e-3f);
    EXPECT_NEAR(sign.transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(sign.transform().eulerAngles().z, 0, 1e-3f);

    node({1, 1, 1}, {1, 5, 1});  // a nearer node made later does not move the board
    nearest->floor = {1, 0.1f, -1};
    RunFrames(1);
    EXPECT_EQ(sign.myWaypoint, nearest);
    EXPECT_EQ(sign.transform().position(), glm::vec3(1, 0.1f, -1)) << "it follows its node's floor";
}

}  // namespace
}  // namespace wispdeck
