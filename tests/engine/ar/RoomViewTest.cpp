/*
 * Compares what a camera with an ArRoomView films with a reference picture of the same room. The
 * fixture stands the camera in the room and turns the phone elsewhere, so a view that followed the
 * phone would give a different picture. Expected() draws the reference through a separate
 * ArCameraFeed with the same pose, field of view, clip planes and size.
 */
#include <gtest/gtest.h>

#include "engine/ar/ArCameraFeed.h"
#include "engine/ar/ArRoomView.h"
#include "engine/ar/CameraPose.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

// A camera standing in the room on its own, filming into a small target: the picture the phone's camera
// would take from that pose, whatever the phone does.
class RoomViewTest : public ArTest {
protected:
    void SetUp() override {
        MakeArCamera();
        GameObject& object = engine().CreateObject("Standing camera");
        object.transform().SetPosition(kStand);
        object.transform().SetRotation(LookRotation(kTarget - kStand));
        camera_ = object.AddComponent<Camera>();
        camera_->SetFieldOfView(50);
        target_ = engine().CreateAsset<RenderTexture>(engine(), 64, 48, 24);
        camera_->SetTargetTexture(target_);
        object.AddComponent<ArRoomView>();
        LookAt({0, 1.4f, 0}, {0, 2.6f, 1});  // the phone itself looks at the ceiling
        RunUntilTracking();
    }

    // The room as the session's own feed draws it from the standing camera's pose.
    PixelBuffer Expected() {
        // The feed lives only for this call, which is why the picture is returned by value and not
        // as a reference into its texture.
        ArCameraFeed feed(engine(), session().room());
        CameraPose pose;
        pose.position = kStand;
        pose.rotation = LookRotation(kTarget - kStand);
        pose.fieldOfView = 50;
        pose.aspect = 64.0f / 48.0f;
        pose.nearPlane = camera_->nearClipPlane();
        pose.farPlane = camera_->farClipPlane();
        feed.Render(pose, 64, 48);
        return feed.texture()->color();
    }

    static constexpr glm::vec3 kStand{-1, 0.6f, 1.2f};
    static constexpr glm::vec3 kTarget{2, 0.7f, 2.5f};
    Ref<Camera> camera_;
    Ref<RenderTexture> target_;
};

TEST_F(RoomViewTest, TheCameraFilmsTheRoomFromItsOwnPoseNotThePhones) {
    RunFrames(1, kFrame);
    const PixelBuffer expected = Expected();
    const PixelBuffer& filmed = target_->color();
    // The loop below indexes both pictures by the filmed size, so the sizes have to agree first.
    ASSERT_EQ(filmed.width(), expected.width());
    ASSERT_EQ(filmed.height(), expected.height());
    int differing = 0;
    for (int y = 0; y < filmed.height(); ++y) {
        for (int x = 0; x < filmed.width(); ++x) {
            // The mask keeps the low 24 bits, so a difference in the top byte of a pixel does not
            // count.
            differing += (filmed.at(x, y) & 0xFFFFFFu) != (expected.at(x, y) & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(camera_->clearFlags(), CameraClearFlags::Background);
}

TEST_F(RoomViewTest, ACameraSwitchedOffFilmsNothingAndKeepsItsLastPicture) {
    RunFrames(1, kFrame);
    // Taken by value, because the later frames draw into the same target.
    const std::uint32_t before = target_->color().at(32, 24);
    camera_->SetEnabled(false);
    // Almost straight up; the small z keeps the direction from being exactly vertical.
    camera_->transform().SetRotation(LookRotation({0, 1, 0.01f}));
    RunFrames(2, kFrame);
    EXPECT_EQ(target_->color().at(32, 24), before);
    camera_->SetEnabled(true);
    RunFrames(1, kFrame);
    EXPECT_NE(target_->color().at(32, 24), before) << "on again, it films where it now looks";
}

}  // namespace
}  // namespace kiln::testing
