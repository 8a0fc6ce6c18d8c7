/*
 * Checks what mounting the held item on a tripod does to the scene. A live camera moves to the
 * spot ahead, turns to the player and gets a still of the view on its screen, while a UV light
 * stays where it was held. The tests put an item in the hand, run a frame so that the hub judges
 * the spot, and then call TripodHeldEquipment() directly. They read back the item, its stand, the
 * camera list, asset counts and camera masks, and cover refused spots and the tutorial's mount
 * steps as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "evidence/EvidenceCapture.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Tutorial.h"
#include "scene/Tripod.h"
#include "scenes/CaptureMasks.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/TripodTemplate.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

// Channels of exactly 0 and 1 survive the rounding to RGB565, so a pixel of the still can be
// compared with this colour for equality.
constexpr kiln::Color kRed{1, 0, 0, 1};

// Over a floor 1.2 m below the spot ahead, the phone pitched down a little and rolled a few degrees, so
// the check accepts the spot; the scene has a capture component with the game's masks.
class TripodMount : public TripodWorld {
protected:
    // Aim() has to come before FloorBelow(), because Spot() follows from the phone's pose and the
    // floor is laid relative to it.
    TripodMount() {
        Aim(20, 5);
        FloorBelow(Spot(), 1.2f);
        capture_ = engine().CreateObject("Capture").AddComponent<EvidenceCapture>();
        SetCaptureMasks(*capture_, engine().layers());
        hub().captureScript = capture_;
    }

    // The picture on the live camera's own screen.
    static kiln::ui::RawImage& ScreenOf(Equipment& camera) {
        EXPECT_TRUE(camera.cameraImage);
        return *camera.cameraImage;
    }

    // A flat red card filling most of the view two metres ahead.
    kiln::GameObject& Card() {
        // The card takes the eye's pose once and is not parented to it, so the phone must keep its
        // aim between this call and the mount for the card to appear in the still.
        kiln::GameObject& card = engine().CreateObject("Card");
        card.transform().SetPositionAndRotation(eye().position() + eye().forward() * 2.0f, eye().rotation());
        auto& renderer = card.AddComponent<kiln::MeshRenderer>();
        mesh_ = engine().CreateAsset<kiln::Mesh>(engine());
        kiln::MeshBuilder::Quad(*mesh_, {2, 2});
        renderer.SetMesh(mesh_);
        material_ = engine().CreateAsset<kiln::Material>(engine(), kiln::ShaderKind::FlatColor);
        material_->SetColor(kRed);
        renderer.SetSharedMaterial(material_);
        return card;
    }

    std::vector<Tripod*> Stands() { return engine().FindObjectsOfType<Tripod>(); }

    kiln::Ref<EvidenceCapture> capture_;
    kiln::Ref<kiln::Mesh> mesh_;
    kiln::Ref<kiln::Material> material_;
};

// Above the middle, where the card shows past the mounted camera itself, half a metre ahead.
kiln::Color CardPixel(const kiln::Texture2D& still) {
    // In a still of 432 x 960 this reads pixel (216, 720), a quarter of the height above the
    // centre.
    return still.GetPixel(still.width() / 2, still.height() * 3 / 4);
}

TEST_F(TripodMount, ALiveCameraStandsAheadFacingThePlayerWithAStillOfTheView) {
    Equipment& camera = Hold("LiveCamera");
    kiln::ui::RawImage& screen = ScreenOf(camera);
    Card();
    Frames(1);
    ASSERT_TRUE(hub().canTripod);
    // The spot, the angles, the asset counts and the mask are taken before the mount, as the
    // checks below compare the state after it with these values.
    const glm::vec3 ahead = Spot();
    const glm::vec3 angles = eye().eulerAngles();
    const std::size_t renderTargets = engine().LiveAssetCount("RenderTexture");
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::uint32_t viewMask = hub().activeCamera->cullingMask();

    hub().TripodHeldEquipment();
    EXPECT_FALSE(hub().heldEquipment);
    ASSERT_EQ(hub().placedCameras.size(), 1u);
    EXPECT_EQ(hub().placedCameras[0], kiln::Ref<Equipment>(camera));
    EXPECT_FLOAT_EQ(camera.distToGround, hub().tripodDist);
    EXPECT_NE(camera.transform().parent(), &hub().itemHolder->transform());
    EXPECT_LT(glm::distance(camera.transform().position(), ahead), 1e-4f);
    // The yaw is turned by half a circle and pitch and roll change sign: a phone pitched 20 and
    // rolled 5 gives a camera at pitch -20, roll -5, looking straight back along the view.
    const glm::quat facing = kiln::QuaternionFromEuler({-angles.x, angles.y + 180, -angles.z});
    // The absolute value is needed because a quaternion and its negation describe the same
    // rotation, and either may come back.
    EXPECT_GT(std::abs(glm::dot(camera.transform().rotation(), facing)), 0.99999f);
    // It faces the player: its front looks back along the camera's.
    EXPECT_LT(glm::dot(camera.transform().forward(), eye().forward()), -0.9f);

    ASSERT_TRUE(camera.myTripod);
    EXPECT_EQ(camera.myTripod->name(), TripodTemplates::kObjectName);
    auto* stand = camera.myTripod->GetComponent<Tripod>();
    ASSERT_NE(stand, nullptr);
    // The link runs both ways: the item's myTripod names the stand, and the stand's attached names
    // the item.
    EXPECT_EQ(stand->attached, kiln::Ref<kiln::GameObject>(camera.gameObject()));
    EXPECT_LT(glm::distance(camera.myTripod->transform().position(), camera.transform().position()), 1e-5f);
    // The stand keeps the identity rotation, so it is upright however the camera on it is tilted.
    EXPECT_EQ(camera.myTripod->transform().rotation(), glm::quat(1, 0, 0, 0));

    auto* still = dynamic_cast<kiln::Texture2D*>(screen.texture().get());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->format(), kiln::TextureFormat::RGB565);
    EXPECT_EQ(CardPixel(*still), kRed);
    // The view is back on the screen with its own mask; the temporary target is gone.
    kiln::Camera& view = *hub().activeCamera;
    EXPECT_FALSE(view.targetTexture());
    EXPECT_EQ(view.cullingMask(), capture_->mainSettings);
    EXPECT_EQ(view.cullingMask(), viewMask);
    EXPECT_EQ(engine().GetService<kiln::Renderer>().activeTarget(), nullptr);
    EXPECT_EQ(engine().LiveAssetCount("RenderTexture"), renderTargets);
    // One mount leaves exactly one new texture, the still itself.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures + 1);
}

TEST_F(TripodMount, TheStillIs960PixelsHighInEitherOrientation) {
    // The player's orientation setting: 0 portrait, 1 landscape.
    struct Size {
        int orientation;
        int width;
        int height;
    };
    // The height is fixed and the width follows the screen's sides: 960 * 1080 / 2400 = 432 in
    // portrait, and with the sides swapped 960 * 2400 / 1080 = 2133.3, cut to 2133. The screen
    // itself stays 1080 x 2400 in both rounds, so only the setting can make the difference.
    const Size sizes[] = {{0, 432, 960}, {1, 2133, 960}};
    engine().screen().SetSize(1080, 2400);
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        save().settingData.orientation = size.orientation;
        Equipment& camera = Hold("LiveCamera");
        kiln::ui::RawImage& screen = ScreenOf(camera);
        Frames(1);
        hub().TripodHeldEquipment();
        ASSERT_TRUE(screen.texture());
        EXPECT_EQ(screen.texture()->width(), size.width);
        EXPECT_EQ(screen.texture()->height(), size.height);
    }
}

TEST_F(TripodMount, ACameraMountedAgainIsListedOnceOnOneStandWithOneStill) {
    Equipment& camera = Hold("LiveCamera");
    kiln::ui::RawImage& screen = ScreenOf(camera);
    Card();
    Frames(1);
    hub().TripodHeldEquipment();
    Frames(1);
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    // This reference does not keep the still alive: it reads as null once the texture is released,
    // which is checked after the second mount.
    const kiln::Ref<kiln::Texture> first = screen.texture();

    // Back in the hand, and this time the live camera is told to leave the card's layer out.
    Hold(camera);
    // With the card's layer masked out, a still without red proves two things: the picture was
    // taken anew, and it was taken with liveCameraSettings rather than the view's own mask.
    capture_->liveCameraSettings = capture_->mainSettings & ~engine().layers().GetMask({"Default"});
    Frames(1);
    ASSERT_TRUE(hub().canTripod);
    hub().TripodHeldEquipment();
    Frames(2);
    EXPECT_EQ(hub().placedCameras.size(), 1u);
    EXPECT_EQ(Stands().size(), 1u);
    EXPECT_FALSE(first);  // the earlier still was released
    ASSERT_TRUE(screen.texture());
    EXPECT_NE(CardPixel(dynamic_cast<kiln::Texture2D&>(*screen.texture())), kRed);
    // The count matches the one after the first mount, since the second still replaces the first
    // instead of adding to it.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(hub().activeCamera->cullingMask(), capture_->mainSettings);
}

TEST_F(TripodMount, AUvLightStaysWhereItWasHeldOnItsStand) {
    Equipment& light = Hold("UV");
    Frames(1);
    // Taken after the frame, so it is the pose in the hand at the moment of mounting. The stand is
    // expected at this position and not at Spot(), where a live camera would go.
    const glm::vec3 position = light.transform().position();
    const glm::quat rotation = light.transform().rotation();
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    hub().TripodHeldEquipment();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_TRUE(hub().placedCameras.empty());
    EXPECT_LT(glm::distance(light.transform().position(), position), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(light.transform().rotation(), rotation)), 0.99999f);
    EXPECT_NE(light.transform().parent(), &hub().itemHolder->transform());
    ASSERT_TRUE(light.myTripod);
    EXPECT_LT(glm::distance(light.myTripod->transform().position(), position), 1e-5f);
    EXPECT_FLOAT_EQ(light.distToGround, hub().tripodDist);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
}

TEST_F(TripodMount, ARefusedSpotShowsWhyAndTheItemStaysInHand) {
    Equipment& camera = Hold("LiveCamera");
    // A depth of 0.2 m is too shallow for a stand, while the fixture's 1.2 m is accepted, so the
    // refusal comes from the floor alone.
    FloorBelow(Spot(), 0.2f);
    Frames(1);
    hub().TripodHeldEquipment();
    EXPECT_EQ(hub().heldEquipment, kiln::Ref<Equipment>(camera));
    EXPECT_TRUE(hub().placedCameras.empty());
    EXPECT_FALSE(camera.myTripod);
    EXPECT_EQ(camera.transform().parent(), &hub().itemHolder->transform());
    const NotificationsOverlay& banners = *hub().popupScript;
    EXPECT_GT(banners.timeToDisplayError, 0);
    EXPECT_NE(banners.errorText->text().find("NOT ENOUGH SPACE"), std::string::npos);

    // Nothing held, or an item that takes no stand: nothing at all.
    for (const char* other : {"", "EMF"}) {
        SCOPED_TRACE(other);
        hub().heldEquipment = nullptr;
        if (*other != '\0') {
            Hold(other);
        }
        // Forced on with no frame run before the call, so the hub's check cannot change it again.
        // What stops the mount is then the empty hand or the kind of item, not a refused spot.
        hub().canTripod = true;
        hub().TripodHeldEquipment();
        EXPECT_TRUE(Stands().empty());
    }
}

TEST_F(TripodMount, InTheTutorialTheRevealStepWaitsForTheLightToBeOverAHandprint) {
    // The table holds four steps so that both successful mounts, from step 1 to 2 and from 2 to 3,
    // still end on a valid entry.
    Tutorial::tutorial = {Tutorial::TutorialPhase{}, Tutorial::TutorialPhase{}, Tutorial::TutorialPhase{},
                          Tutorial::TutorialPhase{}};
    Tutorial::tutorial[0].advanceAction = "apps";
    Tutorial::tutorial[1].advanceAction = "tripodreveal";
    Tutorial::tutorial[2].advanceAction = "tripod";
    Tutorial::tutorial[3].advanceAction = "auto";
    Tutorial::inTutorial = true;
    Equipment& light = Hold("UV");
    // The beam: a trigger tagged as equipment that the world ray passes, as the light's own is.
    kiln::GameObject& beam = engine().CreateObject("Beam");
    beam.SetTag("Equipment");
    beam.SetLayer(kiln::LayerTable::kIgnoreRaycast);
    beam.transform().SetParent(&light.transform(), false);
    auto& volume = beam.AddComponent<kiln::SphereCollider>();
    volume.SetRadius(0.05f);
    volume.SetTrigger(true);
    Frames(1);
    // The spot itself is accepted, so the refusals in the loop below can be put down to the
    // tutorial: step 0 asks for something other than a mount, and step 1 has no handprint under
    // the light yet.
    ASSERT_TRUE(hub().canTripod);

    for (int step : {0, 1}) {
        SCOPED_TRACE(step);
        Tutorial::tutorialPhase = step;
        hub().TripodHeldEquipment();
        EXPECT_EQ(hub().heldEquipment, kiln::Ref<Equipment>(light));
        EXPECT_EQ(Tutorial::tutorialPhase, step);
    }

    // The print is placed at the light's own position to overlap the beam's small sphere. The
    // frames that follow give the overlap time to reach revealingHandprint, which the reveal step
    // depends on.
    kiln::GameObject& print = engine().Instantiate(engine().GetTemplate(GhostEffectTemplates::kHandprint),
                                                   light.transform().position(), eye().rotation());
    Frames(3);
    ASSERT_TRUE(hub().revealingHandprint);
    hub().TripodHeldEquipment();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_TRUE(light.myTripod);
    EXPECT_EQ(Tutorial::tutorialPhase, 2);

    // The plain mount step needs no print.
    engine().Destroy(print);
    Equipment& camera = Hold("LiveCamera");
    Frames(2);
    ASSERT_FALSE(hub().revealingHandprint);
    hub().TripodHeldEquipment();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_TRUE(camera.myTripod);
    EXPECT_EQ(Tutorial::tutorialPhase, 3);
}

}  // namespace
}  // namespace wispdeck::testing
