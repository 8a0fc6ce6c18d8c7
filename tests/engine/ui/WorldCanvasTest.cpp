/*
 * Renders a world-space canvas through a camera into a texture and checks which pixels it reaches.
 * The fixture builds the camera, the canvas and a red image that fills it, then each test changes
 * the scene, runs a frame and reads colours back. Together the tests cover perspective size,
 * hiding by nearer geometry, layer culling and the side from which the canvas is seen. Pixels hold
 * the picture of the last frame run, so a change to the scene needs a new frame before it can be
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/KilnTest.h"

namespace kiln::ui {
namespace {

// Red is in the lowest byte and alpha in the highest, so opaque red reads 0xFF0000FF.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;

// A camera at the origin looking along +z into a 100 x 100 texture, and a 1 m x 1 m monitor canvas 2 m
// ahead: it covers about 43 pixels across the middle of the picture.
class WorldCanvasTest : public kiln::testing::KilnTest {
protected:
    WorldCanvasTest() {
        engine().Install(std::make_unique<Renderer>(engine()));
        engine().Install(std::make_unique<UiSystem>(engine()));
        GameObject& eye = engine().CreateObject("Eye");
        camera_ = &eye.AddComponent<Camera>();
        camera_->SetTargetTexture(engine().CreateAsset<RenderTexture>(engine(), 100, 100, 24));
        camera_->SetBackgroundColor(Color::Black());
        monitor_ = &engine().CreateUiObject("Monitor");
        monitor_->SetLayer(5);
        auto& canvas = monitor_->AddComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::WorldSpace);
        canvas.SetWorldCamera(*camera_);
        auto& rect = dynamic_cast<RectTransform&>(monitor_->transform());
        rect.SetSizeDelta({100, 100});
        rect.SetPosition({0, 0, 2});
        // The canvas is 100 units wide, and 100 x 0.01 makes the 1 m it measures in the world.
        rect.SetLocalScale({0.01f, 0.01f, 0.01f});
        GameObject& screen = engine().CreateUiObject("Screen");
        screen.transform().SetParent(&monitor_->transform(), false);
        auto& screenRect = dynamic_cast<RectTransform&>(screen.transform());
        // Anchors on opposite corners with a zero size delta stretch the image over the whole
        // canvas.
        screenRect.SetAnchors({0, 0}, {1, 1});
        screenRect.SetSizeDelta({0, 0});
        screen.AddComponent<Image>().SetColor(Color::Red());
    }

    std::uint32_t At(int x, int y) { return camera_->targetTexture()->color().at(x, y); }

    Camera* camera_;
    GameObject* monitor_;
};

TEST_F(WorldCanvasTest, TheCameraDrawsTheCanvasWhereItStands) {
    RunFrames(1);
    EXPECT_EQ(At(50, 50), kRed);
    // Half of the 43 pixels is about 21, so an offset of 19 is still on the canvas and 24 is past
    // its edge.
    EXPECT_EQ(At(50 + 19, 50 - 19), kRed);
    EXPECT_EQ(At(50 + 24, 50), kBlack);
    EXPECT_EQ(At(2, 2), kBlack);
}

TEST_F(WorldCanvasTest, NearerSceneGeometryHidesIt) {
    Ref<Mesh> mesh = engine().CreateAsset<Mesh>(engine());
    MeshBuilder::Quad(*mesh, {0.2f, 0.2f});
    Ref<Material> green = engine().CreateAsset<Material>(engine(), ShaderKind::FlatColor);
    green->SetColor(Color::Green());
    GameObject& blocker = engine().CreateObject("Blocker");
    // At half the canvas's distance the 0.2 m quad looks as large as 0.4 m would on the canvas,
    // about 17 pixels. It hides the centre but leaves an offset of 19 red.
    blocker.transform().SetPosition({0, 0, 1});
    auto& renderer = blocker.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(green);
    RunFrames(1);
    EXPECT_EQ(At(50, 50), kGreen);
    EXPECT_EQ(At(50 + 19, 50), kRed);
}

TEST_F(WorldCanvasTest, ACameraThatDoesNotSeeItsLayerLeavesItOut) {
    // Clears only bit 5, the layer the fixture gives the monitor.
    camera_->SetCullingMask(~(1u << 5));
    RunFrames(1);
    EXPECT_EQ(At(50, 50), kBlack);
}

TEST_F(WorldCanvasTest, SeenFromBehindItIsStillThereAndBehindTheCameraItIsNot) {
    // From z 4, turned half round, the camera looks back at the canvas 2 m away and sees its
    // reverse side. Turned forward again, it has the canvas at z 2 behind it.
    camera_->transform().SetPosition({0, 0, 4});
    camera_->transform().SetEulerAngles({0, 180, 0});
    RunFrames(1);
    EXPECT_EQ(At(50, 50), kRed);
    camera_->transform().SetEulerAngles({0, 0, 0});
    RunFrames(1);
    EXPECT_EQ(At(50, 50), kBlack);
}

}  // namespace
}  // namespace kiln::ui
