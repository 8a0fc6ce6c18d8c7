#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/ToolDesk.h"
#include "scene/Tripod.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The game scene with the desk placed and its first live camera standing in the room on a stand, turned
// back toward the desk.
class LiveCameraMonitor : public GameSceneTest {
protected:
    LiveCameraMonitor() {
        Settle();
        desk_ = *hub().SpawnDesk({0, 0, 1.5f}, glm::quat(1, 0, 0, 0));
        // The placed game's own write lands first, so the purchase stays.
        Settle();
        save().gameData.purchasedShopItems = {"livecamera"};
        Frames(2);
    }

    Equipment& DeskCamera() {
        for (Equipment* item : engine().FindObjectsOfType<Equipment>()) {
            if (item->liveCamera) {
                return *item;
            }
        }
        throw std::runtime_error("the desk made no live camera");
    }

    // As the stand leaves it: off the desk, frozen at its height above the floor, listed for the monitor.
    void Mount(Equipment& camera, glm::vec3 at, glm::vec3 euler) {
        kiln::GameObject& stand = engine().CreateObject("Fixture tripod");
        stand.AddComponent<Tripod>().SetEnabled(false);
        camera.transform().SetPositionAndRotation(at, kiln::QuaternionFromEuler(euler));
        camera.pickedUp = true;
        camera.onDesk = false;
        camera.myTripod = stand;
        camera.distToGround = at.y;
        hub().placedCameras.emplace_back(camera);
    }

    ToolDesk& desk() { return *desk_; }

private:
    kiln::Ref<ToolDesk> desk_;
};

TEST_F(LiveCameraMonitor, TheMonitorShowsTheRoomAsACameraAtTheLiveCamerasPoseSeesIt) {
    Equipment& camera = DeskCamera();
    Mount(camera, {0.4f, 1.1f, -0.6f}, {10, -15, 0});
    Frames(3);
    ASSERT_TRUE(desk().renderImage);
    ASSERT_EQ(desk().renderImage->texture(), camera.renderTexture);

    const kiln::Camera& view = *camera.myCam;
    kiln::GameObject& object = engine().CreateObject("Reference camera");
    object.transform().SetPositionAndRotation(view.transform().position(), view.transform().rotation());
    auto& reference = object.AddComponent<kiln::Camera>();
    reference.SetClearFlags(view.clearFlags());
    reference.SetBackgroundColor(view.backgroundColor());
    reference.SetBackgroundTexture(view.backgroundTexture());
    reference.SetFieldOfView(view.fieldOfView());
    reference.SetNearClipPlane(view.nearClipPlane());
    reference.SetFarClipPlane(view.farClipPlane());
    reference.SetCullingMask(view.cullingMask());
    reference.SetTargetTexture(engine().CreateAsset<kiln::RenderTexture>(
        engine(), camera.renderTexture->width(), camera.renderTexture->height(), 32));
    reference.SetEnabled(false);
    reference.Render();

    const kiln::PixelBuffer& expected = reference.targetTexture()->color();
    const kiln::PixelBuffer& shown = desk().renderImage->texture()->texels();
    ASSERT_EQ(shown.pixelCount(), expected.pixelCount());
    EXPECT_EQ(std::memcmp(shown.data(), expected.data(), expected.pixelCount() * 4), 0);
    // The desk and its items stand in that view: the picture is no flat fill.
    int differing = 0;
    for (std::size_t i = 0; i < shown.pixelCount(); ++i) {
        differing += shown.data()[i] == shown.data()[0] ? 0 : 1;
    }
    EXPECT_GT(differing, static_cast<int>(shown.pixelCount() / 20));
}

}  // namespace
}  // namespace wispdeck::testing
