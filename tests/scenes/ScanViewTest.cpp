/*
 * Checks two sides of the scanning view: the overlay that fades and sweeps, and the colliders kept
 * in step with detected planes. The overlay tests set its state by hand, run frames and compare
 * the result with speeds expressed per frame. The plane tests first ask that every plane found
 * carries the sync component, then exercise that component alone on a fixture with a renderer and
 * a collider.
 */
#include <gtest/gtest.h>

#include "app/PhoneMotion.h"
#include "engine/ar/ArPlane.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/DeviceSensors.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "scene/PlaneMeshColliderSync.h"
#include "scene/ScannerOverlay.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// Step length the expectations use for Frames(n), so a speed of v per second shows up as v *
// kFrame in each frame.
constexpr float kFrame = 1.0f / 60.0f;

class ScanView : public GameSceneTest {
protected:
    ScanView() { Frames(1); }

    ScannerOverlay& overlay() {
        // The tests rely on there being a single overlay; at(0) throws when there is none, which
        // ends the test before a bad reference can be used.
        const std::vector<ScannerOverlay*> overlays = engine().FindObjectsOfType<ScannerOverlay>();
        EXPECT_EQ(overlays.size(), 1u);
        return *overlays.at(0);
    }
    float LineY() { return overlay().scanLine->position().y; }
    float Height() { return static_cast<float>(engine().screen().height()); }
};

TEST_F(ScanView, TheOverlayFadesInWhileScanningAndOutAfterwards) {
    ScannerOverlay& scan = overlay();
    scan.timeToScan = 0.49f;  // scanning for 30 more frames
    // Starting from zero alpha gives known numbers: the grid gains 1 per second and the dots 2 per
    // second, so six frames give 0.1 and 0.2.
    scan.scannerGrid->SetColor({1, 1, 1, 0});
    for (const kiln::Ref<kiln::ui::Image>& dot : scan.scannerDot) {
        dot->SetColor({1, 1, 1, 0});
    }
    Frames(6);
    EXPECT_NEAR(scan.scannerGrid->color().a, 6 * kFrame, 1e-4f);
    ASSERT_EQ(scan.scannerDot.size(), 2u);
    EXPECT_NEAR(scan.scannerDot[1]->color().a, 12 * kFrame, 1e-4f);
    Frames(24);  // the dots reach full as the scan ends; the grid is still on its way to 0.8
    EXPECT_FLOAT_EQ(scan.scannerGrid->color().a, 0.5f);
    EXPECT_FLOAT_EQ(scan.scannerDot[0]->color().a, 1);
    Frames(6);
    // Fading out runs at the same rates: 0.5 - 0.1 = 0.4 for the grid and 1 - 0.2 = 0.8 for the
    // dots.
    EXPECT_NEAR(scan.scannerGrid->color().a, 0.5f - 6 * kFrame, 1e-4f);
    EXPECT_NEAR(scan.scannerDot[0]->color().a, 1 - 12 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(scan.scannerGrid->color().r, 1) << "only the alpha fades";
    // The grid scrolls diagonally with the time since the game started.
    const kiln::Rect uv = scan.scannerGrid->uvRect();
    EXPECT_FLOAT_EQ(uv.x, -engine().time().time());
    EXPECT_FLOAT_EQ(uv.y, engine().time().time());
}

TEST_F(ScanView, ARisingLineTurnsAtHalfTheScreenAndThenOnlySweepsDown) {
    ScannerOverlay& scan = overlay();
    scan.goingUp = true;
    const glm::vec3 start = scan.scanLine->position();
    scan.scanLine->SetPosition({0, 100, start.z});
    const float dotX = scan.scanDot1->position().x;
    const float dotY = scan.scanDot1->position().y;
    Frames(1);
    // The line rises by 500 per second, about 8.33 per frame, so it goes from 100 to 108.33.
    EXPECT_NEAR(LineY(), 100 + 500 * kFrame, 1e-3f);
    EXPECT_FLOAT_EQ(scan.scanDot1->position().y, dotY) << "the dots wait while the line rises";
    int frames = 1;
    // The limit ends the loop if the line never turns. The counter runs on into the second loop,
    // whose limit of 2000 is therefore a total for both.
    while (scan.goingUp && frames < 1000) {
        Frames(1);
        ++frames;
    }
    // The line may overshoot the half, but by less than one step of 8.33.
    EXPECT_GE(LineY(), Height() / 2);
    EXPECT_LT(LineY(), Height() / 2 + 500 * kFrame);
    const float turned = LineY();
    Frames(1);
    // Downwards the speed depends on the screen: half its height per second, so a full sweep takes
    // about two seconds.
    EXPECT_NEAR(LineY(), turned - Height() / 2 * kFrame, 1e-3f);
    EXPECT_FLOAT_EQ(scan.scanDot1->position().x, dotX);
    // At the bottom it starts again from the top, the dots with it, and keeps sweeping down.
    while (LineY() < Height() && frames < 2000) {
        Frames(1);
        ++frames;
    }
    // The loop above ends on the frame that puts the line back at the top, since until then the
    // line is below the screen's full height.
    EXPECT_FLOAT_EQ(LineY(), Height());
    EXPECT_FLOAT_EQ(scan.scanDot1->position().y, Height());
    EXPECT_FLOAT_EQ(scan.scanDot2->position().y, Height());
    EXPECT_FALSE(scan.goingUp);
    Frames(1);
    EXPECT_LT(LineY(), Height());
}

TEST_F(ScanView, EveryDetectedPlaneGetsAColliderThatFollowsItsMesh) {
    PhoneMotion::Place(engine().GetService<kiln::DeviceSensors>().phone(), {-1, 1.4f, 0.4f}, 0, 50);
    engine().GetService<kiln::ArSession>().RevealFrom({-1, 1.4f, 0.4f}, 5);
    Frames(60);
    const std::vector<kiln::ArPlane*> planes = engine().FindObjectsOfType<kiln::ArPlane>();
    // An empty list would let the loop pass without checking anything. The loop looks only for the
    // component; how it follows a mesh is tested below.
    ASSERT_FALSE(planes.empty());
    for (kiln::ArPlane* plane : planes) {
        EXPECT_NE(plane->GetComponent<PlaneMeshColliderSync>(), nullptr) << plane->trackableId();
    }
}

TEST_F(ScanView, TheColliderTakesANewMeshAndAChangedOneButNotNothing) {
    kiln::GameObject& object = engine().CreateObject("Plane fixture");
    auto& renderer = object.AddComponent<kiln::MeshRenderer>();
    auto& collider = object.AddComponent<kiln::MeshCollider>();
    object.AddComponent<PlaneMeshColliderSync>();
    Frames(1);
    // The renderer has no mesh yet, and the component must cope with that.
    EXPECT_TRUE(collider.vertices().empty());

    kiln::Ref<kiln::Mesh> first = engine().CreateAsset<kiln::Mesh>(engine());
    kiln::MeshBuilder::Quad(*first, {1, 1});
    renderer.SetMesh(first);
    Frames(1);
    EXPECT_EQ(collider.vertices(), first->vertices());
    EXPECT_EQ(collider.triangles(), first->triangles());

    // The renderer still holds the same mesh object, so comparing references alone would miss this
    // change.
    kiln::MeshBuilder::Quad(*first, {2, 2});  // grown in place
    Frames(1);
    EXPECT_EQ(collider.vertices(), first->vertices());

    kiln::Ref<kiln::Mesh> second = engine().CreateAsset<kiln::Mesh>(engine());
    kiln::MeshBuilder::Box(*second);
    renderer.SetMesh(second);
    Frames(1);
    EXPECT_EQ(collider.vertices(), second->vertices());

    // Losing the mesh keeps the last shape, so the collider still has the box's vertices.
    renderer.SetMesh(nullptr);
    Frames(1);
    EXPECT_EQ(collider.vertices(), second->vertices());
    engine().Destroy(*first);
    engine().Destroy(*second);
}

}  // namespace
}  // namespace wispdeck::testing
