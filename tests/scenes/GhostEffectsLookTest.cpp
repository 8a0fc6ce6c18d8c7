/*
 * Draws a handprint, an orb and a light trail in the game's own scene and checks the actual
 * pixels. The fixture brings the game to a steady view, and the test takes a screen image before
 * and after placing the traces, comparing the places where the print and orb should appear. A
 * second camera with the same view then draws only the detection layer, where each coloured pixel
 * must be exactly one of the key colours. The traces' random motion is replaced with fixed values,
 * so the picture is repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/Equipment.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Handprint.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/KeyColors.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// Red is in the lowest byte, then green and blue; the top byte is ignored. The coordinates are not
// checked here, so they must lie within the image.
Rgb At(const kiln::PixelBuffer& image, int x, int y) {
    const std::uint32_t p = image.at(x, y);
    return {static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p >> 16 & 0xFF)};
}

// The traces in the game's own scene over the virtual room, seen by the player's camera and by a
// detection camera that draws only "Detection" on black.
class GhostEffectsLook : public GameSceneTest {
protected:
    GhostEffectsLook() {
        Frames(1);
        SkipPrompts();
        auto* session = engine().FindService<kiln::ArSession>();
        if (session == nullptr) {
            ADD_FAILURE() << "the game runs no AR session";
            return;
        }
        // Holds the phone still, so that the pictures before and after are taken from the same
        // view and can be compared pixel by pixel.
        session->phone().SetTremor(false);
        // Waits at most 60 frames, two seconds of game time, and goes on without a failure if
        // tracking has not begun.
        for (int i = 0; i < 60 && !session->tracking(); ++i) {
            Frames(1, 1.0f / 30);
        }
    }

    kiln::Transform& eye() { return hub().activeCamera->transform(); }
    glm::vec3 Ahead(float forward, float right, float up) {
        // Distances along the camera's own axes, so the traces stay in view whichever way the
        // player happens to look.
        return eye().position() + eye().forward() * forward + eye().right() * right + eye().up() * up;
    }
    kiln::GameObject& Make(std::string_view name, glm::vec3 at) {
        return engine().Instantiate(engine().GetTemplate(name), at, glm::quat(1, 0, 0, 0));
    }
    // Where a world point lands on the screen image.
    glm::ivec2 OnScreen(glm::vec3 world) {
        // Fractions of a pixel are cut off. The point has to be in view, as the result is used
        // directly to read the image.
        const glm::vec3 p = hub().activeCamera->WorldToScreenPoint(world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // With WISPDECK_LOOK_DIR set, the pictures go there as PNG files for a person to look at.
    void Save(const kiln::PixelBuffer& image, const char* name) {
        // The folder must already exist, since opening the file does not create it. Without the
        // variable nothing is encoded or written.
        const char* folder = std::getenv("WISPDECK_LOOK_DIR");
        if (folder == nullptr) {
            return;
        }
        std::string error;
        const std::vector<std::uint8_t> png = kiln::PngCodec::Encode(image, false, error);
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

TEST_F(GhostEffectsLook, AnOrbATrailAndALitPrintShowToThePlayerAndInTheirKeyColoursToDetection) {
    const auto* renderer = engine().FindService<kiln::Renderer>();
    ASSERT_NE(renderer, nullptr);
    Frames(2);
    // Held by value, since the renderer goes on to draw more frames before the comparison.
    const kiln::PixelBuffer before = renderer->screenImage();

    const glm::vec3 printAt = Ahead(0.8f, -0.12f, -0.12f);
    kiln::GameObject& printObject = Make(GhostEffectTemplates::kHandprint, printAt);
    // Turns the print back towards the player, the side on which the light is placed.
    printObject.transform().LookAt(printAt - eye().forward());
    const kiln::Ref<Handprint> print = Must(printObject.GetComponent<Handprint>());
    kiln::GameObject& light = engine().CreateObject("UV light");
    // A tenth of a unit in front of the print, on the player's side. Gravity is off so the light
    // does not fall during the frames that follow.
    light.transform().SetPosition(printAt - eye().forward() * 0.1f);
    light.AddComponent<kiln::Rigidbody>().SetUseGravity(false);
    light.AddComponent<Equipment>().uv = true;
    kiln::GameObject& beam = engine().CreateObject("Beam");
    beam.SetTag("Equipment");
    beam.SetLayer(kiln::LayerTable::kIgnoreRaycast);
    // The beam keeps its local position, so its trigger sphere is centred on the light and moves
    // with it.
    beam.transform().SetParent(&light.transform(), false);
    auto& volume = beam.AddComponent<kiln::SphereCollider>();
    volume.SetRadius(0.05f);
    volume.SetTrigger(true);

    const glm::vec3 orbAt = Ahead(0.9f, 0.14f, 0.12f);
    GhostOrb& orb = Must(Make(GhostEffectTemplates::kOrb, orbAt).GetComponent<GhostOrb>());
    orb.myAlpha = 0.9f;
    // No decay, so the orb is as strong in the last picture as at the start.
    orb.decaySpeed = 0;
    kiln::GameObject& trailObject = Make(GhostEffectTemplates::kTrail, Ahead(1.4f, 0.1f, -0.3f));
    GhostLightTrail& trail = Must(trailObject.GetComponent<GhostLightTrail>());
    trail.lifeTime = 10;
    trail.speed = 1.5f;
    trail.hyperness = 0;
    Frames(1);
    // Set after the first frame, so that nothing the traces choose for themselves at the start
    // replaces these values. An orb shows most strongly when its viewing direction equals the
    // camera's angles.
    orb.visDir = eye().eulerAngles();
    orb.speed = 0;
    orb.myRender->transform().SetLocalScale(glm::vec3(0.05f));
    trailObject.transform().SetRotation(kiln::LookRotation(eye().right() + eye().up() * 0.3f));
    trail.xRotChange = 0;
    trail.yRotChange = -200;
    trail.zRotChange = 0;
    // 18 frames are 0.3 seconds: at speed 1.5 the trail covers about 0.45 units, enough for a
    // visible streak and far within its lifetime of 10.
    Frames(18, 1.0f / 60);

    const kiln::PixelBuffer after = renderer->screenImage();
    Save(before, "before.png");
    Save(after, "after.png");
    EXPECT_GT(print->alpha(), 0.8f);

    // The lit print glows pale blue over the room; the orb is a bright disc.
    const glm::ivec2 printPixel = OnScreen(printAt);
    const Rgb printWas = At(before, printPixel.x, printPixel.y);
    const Rgb printNow = At(after, printPixel.x, printPixel.y);
    // Compared with the same pixel of the earlier picture, because the room behind the print has a
    // colour of its own.
    EXPECT_GT(printNow.b, printWas.b + 40) << "print at " << printPixel.x << "," << printPixel.y;
    EXPECT_GE(printNow.b, printNow.r);
    const glm::ivec2 orbPixel = OnScreen(orbAt);
    const Rgb orbNow = At(after, orbPixel.x, orbPixel.y);
    // Out of a possible 765, so the channels must average above 200.
    EXPECT_GT(orbNow.r + orbNow.g + orbNow.b, 600) << "orb at " << orbPixel.x << "," << orbPixel.y;

    // A detection camera where the player's stands finds each trace's key colour and nothing else.
    kiln::GameObject& detectionObject = engine().CreateObject("Detection camera");
    // The same position, rotation and field of view as the player's camera, so the traces placed
    // ahead of the player are in this picture as well.
    detectionObject.transform().SetPositionAndRotation(eye().position(), eye().rotation());
    auto& detection = detectionObject.AddComponent<kiln::Camera>();
    detection.SetNearClipPlane(0.05f);
    detection.SetFieldOfView(hub().activeCamera->fieldOfView());
    // A mask with the single bit of the detection layer, so the room and the visible parts of the
    // traces are left out.
    detection.SetCullingMask(1u << GameLayers::kDetection);
    detection.SetClearFlags(kiln::CameraClearFlags::SolidColor);
    // Black marks an empty pixel in the count below, so the background must be exactly black.
    detection.SetBackgroundColor({0, 0, 0, 1});
    const kiln::Ref<kiln::RenderTexture> target =
        engine().CreateAsset<kiln::RenderTexture>(engine(), 128, 128);
    detection.SetTargetTexture(target);
    Frames(1);
    std::map<std::string, int> counts;
    int other = 0;
    const kiln::PixelBuffer& picture = target->color();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb p = At(picture, x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0) {
                continue;
            }
            bool matched = false;
            for (const KeyColors::Entry& key : KeyColors::kTable) {
                // An exact match on all three channels. A pixel blended at an edge or changed by
                // lighting would match no key and be counted in other.
                if (p.r == key.r && p.g == key.g && p.b == key.b) {
                    ++counts[std::string(key.kind)];
                    matched = true;
                }
            }
            other += matched ? 0 : 1;
        }
    }
    Save(picture, "detection.png");
    // The minimums are low because the target is only 128 pixels on a side and the orb and streak
    // cover little of it.
    EXPECT_GT(counts["handprint"], 20);
    EXPECT_GT(counts["ghostorb"], 4);
    EXPECT_GT(counts["ghosttrail"], 4);
    EXPECT_EQ(other, 0) << "detection pixels are exact";
    // The picture above is a reference into this texture, so it is destroyed only after the last
    // use.
    engine().Destroy(*target);
}

}  // namespace
}  // namespace wispdeck::testing
