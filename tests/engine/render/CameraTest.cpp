/*
 * Exercises cameras from projection arithmetic up to whole frames. The first tests convert points
 * between world and screen and compare them with hand-worked or inverted values. The later ones
 * render, either by calling a camera's Render directly or by running a frame, which draws the
 * cameras in depth order and then the overlays, and read back single pixels. Cameras from
 * MakeCamera draw into their own texture, while those added to an object by hand draw to the
 * screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

// Each axis is compared on its own, so a failure shows which one is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(RenderTest, WorldToScreenPointMatchesTheViewWorkedOutByHand) {
    Camera& camera = MakeCamera({0, 0, 0}, 200, 100);
    // 5 m ahead the view is 2 * 5 * tan(30) high; its top edge is y = 5 tan 30, the right edge twice that.
    const float top = 5 * std::tan(30 * kDeg2Rad);
    // A point on the axis lands in the middle of the 200 x 100 picture, and z carries the 5 m
    // distance.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}), {100, 50, 5}, 1e-3f);
    // The top edge of the view maps to y = 100, so screen y grows upwards from the bottom.
    ExpectNear(camera.WorldToScreenPoint({0, top, 5}), {100, 100, 5}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({-2 * top, -top, 5}), {0, 0, 5}, 1e-3f);
    // z is the distance along the forward axis, not to the point.
    EXPECT_NEAR(camera.WorldToScreenPoint({3, 1, 4}).z, 4, 1e-5f);
    EXPECT_EQ(camera.pixelWidth(), 200);
    EXPECT_EQ(camera.pixelHeight(), 100);
}

TEST_F(RenderTest, WorldToScreenAndScreenRaysInvertEachOther) {
    Camera& camera = MakeCamera({1, 2, -3}, 540, 1200);
    // Turning about three axes and using an uneven field of view keeps a swapped axis or a wrong
    // sign from cancelling out.
    camera.transform().SetRotation(QuaternionFromEuler({20, 35, 5}));
    camera.SetFieldOfView(47);
    const glm::vec3 points[] = {{1, 2, 2}, {3.5f, 0.25f, 4}, {-2, 4, 1}, {1.2f, 1.9f, -2.5f}};
    for (const glm::vec3 world : points) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // The point has to lie in front of the camera for the way back to be meaningful.
        ASSERT_GT(screen.z, 0);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(glm::dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                    camera.nearClipPlane(), 1e-4f);
        // The dot product gives the distance along the ray only because the direction has unit
        // length, as checked above.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
        // A point halfway along the ray must fall on the same pixel, since a ray covers a single
        // screen position.
        const glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(along * 0.5f));
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
    const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);
}

TEST_F(RenderTest, ScreenCamerasMeasureTheScreenAndTargetCamerasTheirTexture) {
    engine().screen().SetSize(540, 1200);
    // The scale changes the resolution drawn at, not the size a screen camera reports: it stays
    // 540 x 1200 below.
    engine().screen().SetRenderScale(0.5f);
    Camera& detection = MakeCamera();
    GameObject& object = engine().CreateObject("Main Camera");
    Camera& main = object.AddComponent<Camera>();
    EXPECT_EQ(main.pixelWidth(), 540);
    EXPECT_EQ(main.pixelHeight(), 1200);
    EXPECT_EQ(detection.pixelWidth(), 128);
    EXPECT_EQ(detection.pixelHeight(), 128);
    // The rect is in fractions of the screen: x and width are 0.5 * 540 = 270, the height is 0.5 *
    // 1200 = 600.
    main.SetRect({0.5f, 0, 0.5f, 0.5f});
    EXPECT_EQ(main.pixelRect(), (Rect{270, 0, 270, 600}));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(renderer().mainCamera(), nullptr);
    // Made first and enabled, yet passed over for want of the tag.
    Camera& untagged = MakeCamera();
    Camera& first = MakeCamera();
    first.gameObject().SetTag("MainCamera");
    Camera& second = MakeCamera();
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(renderer().mainCamera(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(renderer().mainCamera(), &second);
    // Enabling it again gives the first camera its old precedence, so the choice does not go by
    // which was enabled last.
    first.SetEnabled(true);
    EXPECT_EQ(renderer().mainCamera(), &first);
    // Deactivating the object rules its camera out just as disabling the camera does.
    second.gameObject().SetActive(false);
    first.gameObject().SetActive(false);
    EXPECT_EQ(renderer().mainCamera(), nullptr);
    static_cast<void>(untagged);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheScreen) {
    engine().screen().SetSize(64, 64);
    GameObject& back = engine().CreateObject("back");
    Camera& backCamera = back.AddComponent<Camera>();
    backCamera.SetDepth(1);
    backCamera.SetBackgroundColor(Color::Red());
    GameObject& front = engine().CreateObject("front");
    Camera& frontCamera = front.AddComponent<Camera>();
    frontCamera.SetDepth(2);
    frontCamera.SetBackgroundColor(Color::Blue());
    // The left half only, x from 0 to 31, so (10, 10) shows this camera's blue and (50, 10) the
    // red behind it.
    frontCamera.SetRect({0, 0, 0.5f, 1});
    // Made last but deepest: draws first, then both cover it.
    GameObject& first = engine().CreateObject("first");
    first.AddComponent<Camera>().SetDepth(-1);
    RunFrames(1);
    const PixelBuffer& screen = renderer().screenImage();
    EXPECT_EQ(screen.at(10, 10), PackColor(Color::Blue()));
    EXPECT_EQ(screen.at(50, 10), PackColor(Color::Red()));
    ASSERT_EQ(renderer().cameras().size(), 3u);
    // The list is kept in depth order, not creation order: the camera made last has depth -1 and
    // comes first.
    EXPECT_EQ(renderer().cameras().front()->gameObject().name(), "first");
}

TEST_F(RenderTest, RenderScaleShrinksOnlyCamerasThatDrawToTheScreen) {
    engine().screen().SetSize(100, 200);
    engine().screen().SetRenderScale(0.5f);
    Camera& detection = MakeCamera({0, 0, 0}, 128, 128);
    GameObject& object = engine().CreateObject("Main Camera");
    Camera& main = object.AddComponent<Camera>();
    main.SetBackgroundColor(Color::Black());
    MakeQuad("quad", {1, 1}, MakeMaterial(ShaderKind::FlatColor, Color::White()), {0.013f, 0.021f, 2});
    RunFrames(1);
    EXPECT_EQ(renderer().viewWidth(), 50);
    EXPECT_EQ(renderer().viewHeight(), 100);
    // The target camera still draws the hand-worked 56 x 56 square at full resolution.
    const int white = CountPixels(detection, 0xFFFFFFFFu);
    // One metre seen from 2 m is 1 / (2 * 2 * tan 30) * 128 = 55.4 pixels a side. The tolerance of
    // 112 leaves room for two edges' worth of pixels.
    EXPECT_NEAR(white, 56 * 56, 2 * 56);
    // The screen shows the half-resolution view doubled: every pixel equals its 2 x 2 block's corner.
    const PixelBuffer& screen = renderer().screenImage();
    ASSERT_EQ(screen.width(), 100);
    ASSERT_EQ(screen.height(), 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Clearing the lowest bit gives the corner of the block: (5, 7) is compared with (4,
            // 6).
            ASSERT_EQ(screen.at(x, y), screen.at(x & ~1, y & ~1)) << x << "," << y;
        }
    }
    engine().screen().SetRenderScale(1);
    RunFrames(1);
    EXPECT_EQ(renderer().viewWidth(), 100);
    // The count must match exactly, which shows that the render scale had no effect on the target
    // camera.
    EXPECT_EQ(CountPixels(detection, 0xFFFFFFFFu), white);
}

TEST_F(RenderTest, BackgroundTextureFillsTheViewportUnderTheScene) {
    Ref<Texture2D> feed = engine().CreateAsset<Texture2D>(engine(), 2, 2, TextureFormat::RGB24);
    // Nearest-texel sampling keeps each quarter of the picture one pure colour, so exact
    // comparison works.
    feed->SetFilterMode(FilterMode::Point);
    feed->SetPixels(std::vector<Color>{Color::Red(), Color::Green(), Color::Blue(), Color::White()});
    feed->Apply();
    Camera& camera = MakeCamera();
    camera.SetClearFlags(CameraClearFlags::Background);
    camera.SetBackgroundTexture(feed);
    // About 11 pixels wide, 0.2 / (2 * 2 * tan 30) * 128, so it covers the centre but none of the
    // four corner samples.
    MakeQuad("quad", {0.2f, 0.2f}, MakeMaterial(ShaderKind::FlatColor, Color::Black()), {0, 0, 2});
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 10, 10), PackColor(Color::Red()));
    EXPECT_EQ(PixelAt(camera, 120, 10), PackColor(Color::Green()));
    // The second row of texels appears at the larger y, so the texture's first row is at the
    // bottom.
    EXPECT_EQ(PixelAt(camera, 10, 120), PackColor(Color::Blue()));
    EXPECT_EQ(PixelAt(camera, 120, 120), PackColor(Color::White()));
    EXPECT_EQ(PixelAt(camera, 64, 64), PackColor(Color::Black()));
}

}  // namespace
}  // namespace kiln::testing

namespace kiln::testing {
namespace {

TEST_F(RenderTest, OverlaysDrawOnTheScreenAfterTheCamerasAndHooksAfterEachCamera) {
    engine().screen().SetSize(32, 32);
    GameObject& object = engine().CreateObject("Main Camera");
    Camera& main = object.AddComponent<Camera>();
    main.SetBackgroundColor(Color::Blue());
    Camera& detection = MakeCamera({0, 0, 0}, 8, 8);
    std::vector<std::string> order;
    Connection hook = renderer().AddCameraHook([&](Camera& camera, const RasterTarget& target) {
        // A camera without a target texture draws to the screen, which is how the hook tells the
        // two apart.
        order.push_back(camera.targetTexture() ? "target" : "screen");
        EXPECT_EQ(target.color[0], PackColor(camera.backgroundColor())) << "after the camera cleared";
    });
    Connection overlay = renderer().AddOverlay([&](PixelBuffer& screen) {
        // The overlay finds the camera's blue already in place, then changes one pixel that the
        // test looks for after the frame.
        order.push_back("overlay");
        EXPECT_EQ(screen.at(5, 5), PackColor(Color::Blue()));
        screen.at(0, 0) = 0xFF00FF00u;
    });
    RunFrames(1);
    // The hook runs once for each camera, and the overlay once, after both.
    EXPECT_EQ(order, (std::vector<std::string>{"screen", "target", "overlay"}));
    EXPECT_EQ(renderer().screenImage().at(0, 0), 0xFF00FF00u);
    overlay.Disconnect();
    hook.Disconnect();
    EXPECT_EQ(renderer().overlayCount(), 0u);
    EXPECT_EQ(renderer().cameraHookCount(), 0u);
    order.clear();
    RunFrames(1);
    EXPECT_TRUE(order.empty());
    // The next frame clears the screen again, so the pixel the overlay wrote does not linger.
    EXPECT_EQ(renderer().screenImage().at(0, 0), PackColor(Color::Blue()));
    static_cast<void>(detection);
}

TEST_F(RenderTest, BlitScalesATextureOverATarget) {
    Ref<Texture2D> source = engine().CreateAsset<Texture2D>(engine(), 2, 2, TextureFormat::RGB24);
    source->SetFilterMode(FilterMode::Point);
    source->SetPixels(std::vector<Color>{Color::Red(), Color::Green(), Color::Blue(), Color::White()});
    source->Apply();
    // From 2 x 2 to 6 x 4 each texel covers 3 x 2 pixels. Pixels (2, 2) and (3, 3) therefore sit
    // on either side of the boundary between blue and white.
    Ref<RenderTexture> target = engine().CreateAsset<RenderTexture>(engine(), 6, 4, 0);
    renderer().Blit(*source, *target);
    EXPECT_EQ(target->color().at(0, 0), PackColor(Color::Red()));
    EXPECT_EQ(target->color().at(5, 1), PackColor(Color::Green()));
    EXPECT_EQ(target->color().at(2, 2), PackColor(Color::Blue()));
    EXPECT_EQ(target->color().at(3, 3), PackColor(Color::White()));
    // The target was created with 0 depth bits, and the blit does not add a depth buffer.
    EXPECT_FALSE(target->hasDepth());
}

}  // namespace
}  // namespace kiln::testing

namespace kiln::testing {
namespace {

TEST_F(RenderTest, ACameraNeverReadsTheTargetItIsDrawing) {
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor(Color::Green());
    Ref<Material> monitor = MakeMaterial(ShaderKind::Unlit, Color::White());
    // The camera's own target is offered to it in two ways, on a quad in view and as the
    // background; neither may be read while it is being drawn.
    monitor->SetMainTexture(camera.targetTexture());
    MakeQuad("monitor", {1, 1}, monitor, {0, 0, 2});
    camera.SetClearFlags(CameraClearFlags::Background);
    camera.SetBackgroundTexture(camera.targetTexture());
    // Announced before the render, which is when the warning is logged.
    ExpectLog(LogKind::Warning, "shows its own target");
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 64, 64), PackColor(Color::Green())) << "the background colour, no feedback";
    // Another camera may show it.
    Camera& viewer = MakeCamera({0, 0, 0});
    viewer.Render();
    // The viewer has a target of its own, so it can sample the first camera's finished picture:
    // green times the material's white is green.
    EXPECT_EQ(PixelAt(viewer, 64, 64), PackColor(Color::Green()));
}

}  // namespace
}  // namespace kiln::testing
