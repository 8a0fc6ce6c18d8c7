/*
 * Steps an AR session frame by frame and checks how its state, its reason for not tracking and the
 * camera pose change. The tests script a loss, a pose jump or a phone movement, run frames so the
 * session can act on it, and then read the result. The session, engine and phone come from the
 * shared fixture, so each test first runs until tracking if it needs a pose. The room tests at the
 * end install their own session instead, because the room file has to be in the settings before
 * the session is built.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ar/ArTrackingState.h"
#include "engine/device/Permissions.h"
#include "engine/io/Files.h"
#include "engine/math/Rotation.h"
#include "tests/engine/ar/ArFixture.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

TEST(ArTrackingStateNames, EveryValuePrintsItsFixedName) {
    EXPECT_EQ(ArSessionStateName(ArSessionState::SessionTracking), "SessionTracking");
    EXPECT_EQ(ArSessionStateName(ArSessionState::SessionInitializing), "SessionInitializing");
    EXPECT_EQ(ArSessionStateName(ArSessionState::CheckingAvailability), "CheckingAvailability");
    EXPECT_EQ(NotTrackingReasonName(NotTrackingReason::Relocalizing), "Relocalizing");
    EXPECT_EQ(NotTrackingReasonName(NotTrackingReason::InsufficientFeatures), "InsufficientFeatures");
    EXPECT_EQ(NotTrackingReasonName(NotTrackingReason::CameraUnavailable), "CameraUnavailable");
    EXPECT_EQ(TrackingStateName(TrackingState::Limited), "Limited");
    // The name table is indexed by the enum's value, so entry i must parse back to the value i.
    // Reordering either the table or the enum alone fails here.
    for (std::size_t i = 0; i < kNotTrackingReasonNames.size(); ++i) {
        NotTrackingReason back{};
        ASSERT_TRUE(ParseNotTrackingReason(kNotTrackingReasonNames[i], back));
        EXPECT_EQ(static_cast<std::size_t>(back), i);
    }
    // A name that is not in the table must leave the output argument as it was, so a caller can
    // preload a default.
    NotTrackingReason untouched = NotTrackingReason::ExcessiveMotion;
    EXPECT_FALSE(ParseNotTrackingReason("Lost", untouched));
    EXPECT_EQ(untouched, NotTrackingReason::ExcessiveMotion);
}

class SessionTest : public ArTest {};

TEST_F(SessionTest, StartsUpThroughAvailabilityAndInitialisingToTracking) {
    // Keeps a state only when it differs from the last one seen, so the test fixes the order of
    // the steps but not how many frames each one takes. Each step must last at least one frame to
    // be seen, since the session is sampled once after every frame.
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1, kFrame);
        std::string step = std::string(ArSessionStateName(session().state())) + "/" +
                           std::string(NotTrackingReasonName(session().notTrackingReason()));
        if (seen.empty() || seen.back() != step) {
            seen.push_back(step);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CheckingAvailability/None", "Ready/None",
                                              "SessionInitializing/Initializing", "SessionTracking/None"}));
}

TEST_F(SessionTest, ScriptedLossesEndAsScripted) {
    RunUntilTracking();
    // Without a duration the loss is open-ended. The session falls back to SessionInitializing,
    // the same state as at start-up, and only the reason tells the two apart.
    session().LoseTracking(NotTrackingReason::InsufficientFeatures);
    EXPECT_EQ(session().state(), ArSessionState::SessionInitializing);
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::InsufficientFeatures);
    RunFrames(60, kFrame);
    EXPECT_FALSE(session().tracking()) << "an open-ended loss lasts until it is ended";
    EXPECT_EQ(session().trackingState(), TrackingState::Limited);

    // Replaces the open-ended loss with one that ends by itself after half a second. The checks
    // stop just before that time and then step two frames, so rounding in the summed frame times
    // cannot decide the result.
    session().Relocalize(0.5);
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::Relocalizing);
    RunFrames(14, kFrame);
    EXPECT_FALSE(session().tracking());
    RunFrames(2, kFrame);
    EXPECT_TRUE(session().tracking());
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::None);

    session().LoseTracking(NotTrackingReason::ExcessiveMotion, 1.0);
    RunFrames(29, kFrame);
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::ExcessiveMotion);
    RunFrames(2, kFrame);
    EXPECT_TRUE(session().tracking());

    // No frame runs between these calls: restoring must take effect at once, not at the next
    // update.
    session().LoseTracking(NotTrackingReason::InsufficientLight);
    session().RestoreTracking();
    EXPECT_TRUE(session().tracking());
}

TEST_F(SessionTest, TheTrackedPoseFollowsThePhoneAndHoldsWhileTrackingIsLost) {
    Camera& camera = MakeArCamera();
    RunUntilTracking();
    // Moving the phone does not move the camera by itself; the pose is copied over when the next
    // frame runs.
    LookAt({1, 1.2f, 0.5f}, {1, 1.2f, 3});
    RunFrames(1, kFrame);
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 1.2f, 0.5f));

    session().LoseTracking(NotTrackingReason::InsufficientFeatures);
    // The phone keeps moving during the loss, so a camera that still followed it would show up at
    // x = -1 instead of staying at x = 1.
    LookAt({-1, 1.5f, 0}, {-1, 1.5f, -2});
    RunFrames(10, kFrame);
    EXPECT_EQ(camera.transform().position(), glm::vec3(1, 1.2f, 0.5f)) << "no tracking, no pose";

    session().RestoreTracking();
    RunFrames(1, kFrame);
    EXPECT_EQ(camera.transform().position(), glm::vec3(-1, 1.5f, 0));
    // The rotation is compared by angle with a small tolerance, while the positions above must
    // match exactly.
    EXPECT_LT(Angle(camera.transform().rotation(), phone().rotation()), 1e-3f);
}

TEST_F(SessionTest, APoseJumpMovesTheCameraByTheJump) {
    Camera& camera = MakeArCamera();
    RunUntilTracking();
    const glm::vec3 before = camera.transform().position();
    // The phone itself stays where it is; only the session's idea of the room shifts. The offset
    // is kept for later poses, so a phone at x = 0 is then reported at x = 0.3.
    session().JumpPose({0.3f, 0, 0});
    RunFrames(1, kFrame);
    EXPECT_LT(glm::distance(camera.transform().position(), before + glm::vec3(0.3f, 0, 0)), 1e-5f);
    LookAt({0, 1.4f, 1}, {0, 1.4f, 3});
    RunFrames(1, kFrame);
    EXPECT_LT(glm::distance(camera.transform().position(), glm::vec3(0.3f, 1.4f, 1)), 1e-5f)
        << "the session keeps its new idea of where the room is";
}

TEST_F(SessionTest, WithoutTheCameraPermissionTheCameraStaysOff) {
    // No other test in this file installs this service. Once it is there, the session has to find
    // the camera permission granted before it delivers frames.
    auto& permissions = engine().Install(std::make_unique<Permissions>(engine()));
    RunFrames(30, kFrame);
    EXPECT_EQ(session().state(), ArSessionState::SessionInitializing);
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::CameraUnavailable);
    EXPECT_EQ(session().cameraFrameCount(), 0);
    EXPECT_TRUE(Logged("android.permission.CAMERA"));

    // Granting the permission later is enough: the same session goes on to tracking without being
    // built again.
    permissions.RequestUserPermission(Permissions::kCamera);
    RunUntilTracking();
    EXPECT_GT(session().cameraFrameCount(), 0);
}

// One damaged room: the suffix of the test's name, the text written to room.json and the text
// expected in the error log. The name may hold only letters, digits and underscores, as GoogleTest
// requires.
struct BrokenRoom {
    const char* name;
    const char* text;
    const char* error;
};

class BrokenRoomTest : public KilnTest, public ::testing::WithParamInterface<BrokenRoom> {};

TEST_P(BrokenRoomTest, IsAClearErrorAndTheSessionRunsOnAnEmptyRoom) {
    TempFolder folder;
    const std::filesystem::path file = folder / "room.json";
    ASSERT_TRUE(Files::WriteText(file, GetParam().text));
    // Has to come before the session is installed, because the room is already loaded when Install
    // returns: the triangle count is read with no frame run in between.
    ExpectLog(LogKind::Error, GetParam().error);
    ArSessionSettings settings;
    settings.roomFile = file;
    ArSession& session = engine().Install(std::make_unique<ArSession>(engine(), settings));
    EXPECT_EQ(session.room().triangleCount(), 0u);
    RunFrames(30, 1.0f / 30);
    EXPECT_TRUE(session.tracking());
}

// The last case names room.json as its own model, so the model file exists but is no model. That
// reaches the model reader, where the missing file stops earlier.
INSTANTIATE_TEST_SUITE_P(
    Rooms, BrokenRoomTest,
    ::testing::Values(BrokenRoom{"NotJson", "{\"model\": ", "is no JSON object"},
                      BrokenRoom{"NoModel", "{\"name\": \"x\"}", "names no \"model\""},
                      BrokenRoom{"MissingModel", "{\"model\": \"missing.gltf\"}", "missing.gltf"},
                      BrokenRoom{"BrokenModel", "{\"model\": \"room.json\"}", "room.json:"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kiln::testing
