#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/PhoneMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/DeviceSensors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "evidence/AudioInput.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/MediaStore.h"
#include "scene/Equipment.h"
#include "scene/Handprint.h"
#include "scenes/CaptureRig.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/KeyColors.h"
#include "tests/scenes/GhostTest.h"

namespace wispdeck::testing {
namespace {

constexpr glm::vec3 kStand{1.5f, 1.5f, 0.7f};
constexpr float kWest = 270;
constexpr float kEast = 90;

// Photographs taken with the game's own capture in the living room. The phone stands at the room's east
// end; west lies the open floor, east, 1.5 m behind, the wall.
class Detection : public GhostTest {
protected:
    EvidenceCapture& capture() {
        return *engine().Find(std::string(CaptureRig::kObject))->GetComponent<EvidenceCapture>();
    }

    // The phone at kStand turned to `yaw`, tilted by `pitch` (negative looks up), once the camera follows.
    void Aim(float yaw, float pitch) {
        PhoneMotion::Place(engine().GetService<kiln::DeviceSensors>().phone(), kStand, yaw, pitch);
        const glm::vec3 wanted = glm::normalize(glm::vec3(
            glm::sin(glm::radians(yaw)) * glm::cos(glm::radians(pitch)), -glm::sin(glm::radians(pitch)),
            glm::cos(glm::radians(yaw)) * glm::cos(glm::radians(pitch))));
        for (int i = 0; i < 300 && glm::dot(mainCamera().transform().forward(), wanted) < 0.9999f; ++i) {
            Frames(1);
        }
        ASSERT_GT(glm::dot(mainCamera().transform().forward(), wanted), 0.9999f);
    }

    // A handprint at `at` whose face looks along `facing`, revealed by a UV light held just in front of it
    // (a body carrying the light's Equipment and its beam, as the desk's UV light has).
    Handprint& LitPrint(glm::vec3 at, glm::vec3 facing) {
        kiln::GameObject& object =
            engine().Instantiate(engine().GetTemplate(GhostEffectTemplates::kHandprint), at,
                                 glm::quatLookAtLH(facing, glm::vec3(0, 1, 0)));
        kiln::GameObject& light = engine().CreateObject("UV light");
        light.transform().SetPosition(at + 0.15f * facing);
        light.AddComponent<kiln::Rigidbody>().SetUseGravity(false);
        light.AddComponent<Equipment>().uv = true;
        kiln::GameObject& beam = engine().CreateObject("Beam");
        beam.SetTag("Equipment");
        beam.SetLayer(kiln::LayerTable::kIgnoreRaycast);
        beam.transform().SetParent(&light.transform(), false);
        auto& volume = beam.AddComponent<kiln::SphereCollider>();
        volume.SetRadius(0.05f);
        volume.SetTrigger(true);
        Handprint& print = *object.GetComponent<Handprint>();
        for (int i = 0; i < 120 && print.alpha() < 0.5f; ++i) {
            Frames(1);
        }
        EXPECT_GT(print.alpha(), Handprint::kDrawnAlpha);
        return print;
    }

    // The photo the capture puts first on the desk.
    const Evidence& Photograph() {
        const std::size_t before = save().gameData.deskEvidence.size();
        capture().TakePhoto();
        if (save().gameData.deskEvidence.size() != before + 1) {
            throw std::runtime_error("the photo did not reach the desk");
        }
        return save().gameData.deskEvidence.front();
    }

    static std::map<std::string, int> Pixels(const Evidence& evidence) {
        std::map<std::string, int> found;
        for (const EvidenceCapture::FocalEvidence& entry : evidence.focalEvidences) {
            found[entry.type] += entry.pixels;
        }
        return found;
    }

    static const EvidenceCapture::FocalEvidence& Entry(const Evidence& evidence, const std::string& kind) {
        for (const EvidenceCapture::FocalEvidence& entry : evidence.focalEvidences) {
            if (entry.type == kind) {
                return entry;
            }
        }
        throw std::runtime_error("no entry of " + kind);
    }
};

TEST_F(Detection, TheGhostsHeadAndALitHandprintAreTheOnlyKindsFound) {
    hub().testMode = true;  // it stays where it is put
    GhostEntity& ghost = MakeGhost(Ahead(2));
    ghost.transform().SetPosition(Ahead(2));
    ghost.transform().SetEulerAngles({0, 90, 0});  // facing the player
    hub().AppearGhost();
    Frames(180);
    // Up and to the right of the ghost's head, its face to the player.
    Handprint& print = LitPrint(Eye() + glm::vec3(-2, 0.9f, 0.6f), {1, 0, 0});
    // Looking level, the detection camera's view holds the body too: it is the framing that leaves it out.
    kiln::Camera& level = CameraLike(engine().layers().GetMask({"Detection", "ARMesh"}));
    level.Render();
    ASSERT_GT(CountWord(level, kiln::PackColor(KeyColors::Material(engine(), "ghostbody")->color())), 100);
    // Looking up at the head: the body, hands and feet fall below the picture.
    Aim(kWest, -26);
    ASSERT_GT(print.alpha(), Handprint::kDrawnAlpha);

    const Evidence& photo = Photograph();
    EXPECT_EQ(photo.type, "photo");
    const std::map<std::string, int> pixels = Pixels(photo);
    ASSERT_EQ(photo.focalEvidences.size(), 2u);
    ASSERT_EQ(pixels.size(), 2u);
    // A head 2 m away and a print the size of a hand, in a 128 x 128 picture.
    EXPECT_GT(pixels.at("ghosthead"), 40);
    EXPECT_LT(pixels.at("ghosthead"), 2000);
    EXPECT_GT(pixels.at("handprint"), 15);
    EXPECT_LT(pixels.at("handprint"), 500);
    // Rows count from the bottom: the print is right of the head and above it.
    const EvidenceCapture::FocalEvidence& head = Entry(photo, "ghosthead");
    const EvidenceCapture::FocalEvidence& hand = Entry(photo, "handprint");
    EXPECT_GT(hand.x, head.x);
    EXPECT_GT(hand.y, head.y);
    for (const auto* entry : {&head, &hand}) {
        EXPECT_GE(entry->x, 0);
        EXPECT_LT(entry->x, 128);
        EXPECT_GE(entry->y, 0);
        EXPECT_LT(entry->y, 128);
        EXPECT_GT(entry->score, 0) << entry->type;
    }
}

TEST_F(Detection, AHandprintBehindAScannedWallIsNotFound) {
    Aim(kEast, 0);
    // The wall 1.5 m ahead joins the scanned room once the camera has faced it from within 5 m.
    kiln::PhysicsWorld& physics = engine().GetService<kiln::PhysicsWorld>();
    const std::uint32_t scanned = engine().layers().GetMask({"ARMesh"});
    for (int i = 0; i < 600 && !physics.Raycast(Eye(), {1, 0, 0}, 2, scanned); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(physics.Raycast(Eye(), {1, 0, 0}, 2, scanned)) << "the wall was never scanned";
    // Just beyond the wall, facing into the room, lit from its own side.
    LitPrint(Eye() + glm::vec3(1.8f, 0, 0), {-1, 0, 0});
    kiln::Camera& unmasked = CameraLike(engine().layers().GetMask({"Detection"}));
    unmasked.Render();
    ASSERT_GT(CountNonBlack(unmasked), 0) << "in view, and drawn where no scanned surface stands before it";

    const Evidence& photo = Photograph();
    EXPECT_TRUE(photo.focalEvidences.empty()) << photo.focalEvidences.front().type;
}

TEST_F(Detection, AnEmptyViewFindsNothingAndStillStoresThePhoto) {
    Aim(kWest, 0);
    const Evidence& photo = Photograph();
    EXPECT_TRUE(photo.focalEvidences.empty());
    EXPECT_EQ(photo.type, "photo");
    const int width = engine().screen().width();
    const int height = engine().screen().height();
    EXPECT_EQ(photo.frameHeight, 512);
    EXPECT_EQ(photo.frameWidth, width * 512 / (4 * height) * 4);
    const auto bytes = MediaStore::LoadPhotoBytes(&photo);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), static_cast<std::size_t>(photo.frameWidth) * photo.frameHeight * 2);
    EXPECT_GE(capture().cameraButtonHideTimer, 0.9f) << "the cool-down started";
}

}  // namespace
}  // namespace wispdeck::testing
