/*
 * Builds the live camera from its registered template and follows its pictures from creation
 * through mounting to destruction. Setting or clearing the item's tripod reference is what mounts
 * or unmounts it here, and a frame must run before the cameras, targets and pictures reflect the
 * change. While mounted, the item's two cameras draw into textures of its own, which its pictures
 * show. The tests compare that output with a separate reference camera and count live assets to
 * see that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/WavLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "scene/Equipment.h"
#include "scene/Tripod.h"
#include "scenes/DeskTemplates.h"
#include "scenes/EquipmentParts.h"
#include "scenes/SoundTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

// The live camera from its real template, and a room of two coloured blocks in front of it to look at.
class LiveCamera : public GhostEffectsWorld {
protected:
    LiveCamera() {
        auto& resources = engine().GetService<kiln::Resources>();
        resources.SetContentFolder(kiln::ContentFolder::BuiltIn());
        kiln::RegisterWavLoader(resources);
        RegisterSoundTemplates(engine());
        RegisterDeskTemplates(engine());
        engine().screen().SetSize(54, 120);
        kiln::Mesh& cube = *engine().CreateAsset<kiln::Mesh>(engine());
        kiln::MeshBuilder::Box(cube, glm::vec3(1));
        // Both blocks stand ahead of a camera near the origin looking along +z, at different
        // depths and to either side. They share one mesh.
        Block(cube, {-1, 0, 6}, kiln::Color{0.9f, 0.2f, 0.1f, 1});
        Block(cube, {1.5f, 0.5f, 8}, kiln::Color{0.1f, 0.3f, 0.9f, 1});
    }

    Equipment& Camera(glm::vec3 at) { return Must(Make("LiveCamera", at).GetComponent<Equipment>()); }

    void Block(kiln::Mesh& mesh, glm::vec3 at, kiln::Color color) {
        kiln::GameObject& block = engine().CreateObject("Fixture block");
        block.transform().SetPosition(at);
        auto& renderer = block.AddComponent<kiln::MeshRenderer>();
        renderer.SetMesh(mesh);
        // Each block needs a material of its own: the colour is stored in the material, so a
        // shared one would show the last colour set on both.
        kiln::Material& material =
            *engine().CreateAsset<kiln::Material>(engine(), kiln::ShaderKind::FlatColor);
        material.SetColor(color);
        renderer.SetSharedMaterial(material);
    }

    static bool Active(const kiln::Ref<kiln::ui::RawImage>& picture) {
        return picture->gameObject().activeSelf();
    }
};

TEST_F(LiveCamera, ItsTargetsTakeEachCameraSizeWithDeepDepthAndTheFittersTheirShapes) {
    Equipment& camera = Camera({0, 1, 0});
    Frames(1);
    // At this point the item is not mounted: its textures exist already, but its camera still has
    // the template's target. The next test shows the camera switching to them on a tripod.
    ASSERT_TRUE(camera.renderTexture);
    ASSERT_TRUE(camera.detectionTexture);
    // Each its own, not the shared target the template sizes its camera with.
    EXPECT_NE(camera.renderTexture, camera.myCam->targetTexture());
    EXPECT_EQ(camera.renderTexture->width(), EquipmentParts::kViewWidth);
    EXPECT_EQ(camera.renderTexture->height(), EquipmentParts::kViewHeight);
    EXPECT_EQ(camera.renderTexture->depth(), 32);
    EXPECT_EQ(camera.detectionTexture->width(), EquipmentParts::kDetectionWidth);
    EXPECT_EQ(camera.detectionTexture->height(), EquipmentParts::kDetectionHeight);
    EXPECT_EQ(camera.detectionTexture->depth(), 32);
    // The cast comes before the division to keep the fraction; dividing whole numbers, 3 by 4 for
    // instance, would give 0.
    const float view = static_cast<float>(EquipmentParts::kViewWidth) / EquipmentParts::kViewHeight;
    EXPECT_FLOAT_EQ(camera.imageFitter->aspectRatio(), view);
    EXPECT_FLOAT_EQ(camera.renderFitter->aspectRatio(), view);
    EXPECT_FLOAT_EQ(camera.detectionFitter->aspectRatio(),
                    static_cast<float>(EquipmentParts::kDetectionWidth) / EquipmentParts::kDetectionHeight);
}

TEST_F(LiveCamera, OnATripodItFeedsItsPicturesAndOffItEverythingRests) {
    Equipment& camera = Camera({0, 1, 0});
    kiln::GameObject& stand = engine().CreateObject("Fixture tripod");
    // Going back to false at the end checks that unmounting undoes what mounting did, and not just
    // that a new item starts at rest.
    for (const bool mounted : {false, true, false}) {
        SCOPED_TRACE(mounted);
        camera.myTripod = mounted ? kiln::Ref<kiln::GameObject>(stand) : nullptr;
        Frames(1);
        EXPECT_EQ(camera.myCam->isActiveAndEnabled(), mounted);
        EXPECT_EQ(camera.myDetectionCam->isActiveAndEnabled(), mounted);
        EXPECT_EQ(Active(camera.cameraImage), mounted);
        EXPECT_EQ(Active(camera.renderImage), mounted);
        EXPECT_EQ(Active(camera.detectionImage), mounted);
        // Targets and textures are compared just for the mounted state, the one in which the
        // pictures are fed.
        if (mounted) {
            EXPECT_EQ(camera.myCam->targetTexture(), camera.renderTexture);
            EXPECT_EQ(camera.myDetectionCam->targetTexture(), camera.detectionTexture);
            EXPECT_EQ(camera.renderImage->texture(), camera.renderTexture);
            EXPECT_EQ(camera.detectionImage->texture(), camera.detectionTexture);
        }
    }
}

// What the feed shows is what a camera at its pose sees, drawn by the frame itself.
TEST_F(LiveCamera, TheFeedIsTheRoomAsSeenFromTheCameraPose) {
    Equipment& camera = Camera({0, 1, 0});
    camera.transform().SetEulerAngles({5, 10, 0});
    camera.myTripod = engine().CreateObject("Fixture tripod");
    // One frame is enough to switch the item's camera on, as the test above shows; the second is
    // drawn with it already on.
    Frames(2);
    kiln::GameObject& reference = engine().CreateObject("Reference camera");
    // The pose comes from the item's inner camera rather than its root, so any offset between the
    // two is included.
    reference.transform().SetPositionAndRotation(camera.myCam->transform().position(),
                                                 camera.myCam->transform().rotation());
    auto& look = reference.AddComponent<kiln::Camera>();
    const kiln::Camera& view = *camera.myCam;
    // Every setting copied here can change the picture, and the comparison below allows no
    // difference. A new setting on the item's camera that affects drawing has to be copied here
    // too.
    look.SetClearFlags(view.clearFlags());
    look.SetBackgroundColor(view.backgroundColor());
    look.SetFieldOfView(view.fieldOfView());
    look.SetNearClipPlane(view.nearClipPlane());
    look.SetFarClipPlane(view.farClipPlane());
    look.SetCullingMask(view.cullingMask());
    look.SetTargetTexture(engine().CreateAsset<kiln::RenderTexture>(engine(), EquipmentParts::kViewWidth,
                                                                    EquipmentParts::kViewHeight, 32));
    // Disabled, the reference stays out of the frame's own drawing and renders once, on the
    // explicit call.
    look.SetEnabled(false);
    look.Render();
    const kiln::PixelBuffer& expected = look.targetTexture()->color();
    const kiln::PixelBuffer& shown = camera.renderImage->texture()->texels();
    // The sizes must agree before the bytes are compared, because the comparison reads the
    // expected length, four bytes a pixel, from both buffers.
    ASSERT_EQ(shown.pixelCount(), expected.pixelCount());
    EXPECT_EQ(std::memcmp(shown.data(), expected.data(), expected.pixelCount() * 4), 0);
    // Two blank pictures would also be equal, so this counts the pixels that differ from the first
    // one in the buffer. More than 100 must do so.
    int lit = 0;
    for (std::size_t i = 0; i < shown.pixelCount(); ++i) {
        lit += shown.data()[i] == shown.data()[0] ? 0 : 1;
    }
    EXPECT_GT(lit, 100) << "the blocks are in view";
}

// On the desk the pictures rest; mounted, they show while the player sees the camera.
TEST_F(LiveCamera, ItsPicturesShowOnlyOnATripodInThePlayersSight) {
    struct Case {
        bool mounted;
        float z;  // in front of the player (+) or behind (-)
        bool viewingDesk;
        bool drawn;
        bool pictures;
    };
    // On the desk, the item is drawn when the desk is in view. On a tripod the desk no longer
    // matters, and being in front of the player decides: at 2 it is drawn with the desk out of
    // view, at -4 it is not although the desk is in view. The pictures need both a tripod and a
    // drawn item.
    const Case cases[] = {
        {false, 2, true, true, false},
        {false, 2, false, false, false},
        {true, 2, false, true, true},
        {true, -4, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.mounted << " at " << c.z << ", desk in view " << c.viewingDesk);
        Equipment& camera = Camera({0, 1, c.z});
        kiln::GameObject& stand = engine().CreateObject("Fixture tripod");
        // The stand carries the component but keeps it disabled, so the case is set by the fields
        // written below and not by the tripod's own updates.
        stand.AddComponent<Tripod>().SetEnabled(false);
        // The item gets its first frame before its state is changed, so setup done in that frame
        // cannot undo the mount.
        Frames(1);
        if (c.mounted) {
            camera.onDesk = false;
            camera.myTripod = stand;
        }
        hub().playerViewingToolDesk = c.viewingDesk;
        Frames(1);
        for (const kiln::Ref<kiln::Drawable>& part : camera.renderers) {
            EXPECT_EQ(part->enabled(), c.drawn);
        }
        EXPECT_EQ(Active(camera.cameraImage), c.pictures);
        EXPECT_EQ(Active(camera.renderImage), c.pictures);
        EXPECT_EQ(Active(camera.detectionImage), c.pictures);
        engine().Destroy(camera.gameObject());
        engine().Destroy(stand);
        // Lets the destruction finish, so that the next case starts without this camera and its
        // stand.
        Frames(1);
    }
}

TEST_F(LiveCamera, ItsTargetsAndItsStillGoWithIt) {
    // The first item also makes the template's shared parts, which stay: each later life is counted whole.
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        // The baseline is taken anew in each life, before the item is made, so it already includes
        // shared parts that stayed from earlier lives.
        const std::size_t targets = engine().LiveAssetCount("RenderTexture");
        const std::size_t stills = engine().LiveAssetCount("Texture2D");
        Equipment& camera = Camera({0, 1, 0});
        camera.myTripod = engine().CreateObject("Fixture tripod");
        Frames(1);
        // The still the mount took of the room.
        camera.cameraImage->SetTexture(engine().CreateAsset<kiln::Texture2D>(engine(), 12, 9));
        if (life > 0) {
            // The two extra targets are the item's view and detection textures; the one extra
            // Texture2D is the still set above. The first life is left out because the template's
            // shared parts would add to its count.
            EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), targets + 2);
            EXPECT_EQ(engine().LiveAssetCount("Texture2D"), stills + 1);
        }
        engine().Destroy(*camera.myTripod);
        engine().Destroy(camera.gameObject());
        // The counts are read after a frame, once the destroyed item has released its assets. The
        // still was made outside the item, yet it must go too, so the item has to release whatever
        // picture it was given.
        Frames(1);
        if (life > 0) {
            EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), targets);
            EXPECT_EQ(engine().LiveAssetCount("Texture2D"), stills);
        }
    }
}

}  // namespace
}  // namespace wispdeck::testing
