/*
 * Stands the phone at one spot in the game scene and waits until the main camera has followed it
 * there. The helpers then build on that pose: points on the floor, ghosts and test cameras are
 * placed relative to the camera, and nodes and live ghosts are registered with the hub. A test
 * camera draws nothing by itself, so a test must render it before counting its pixels.
 */
#include "tests/scenes/GhostTest.h"

#include <memory>
#include <utility>

#include <glm/geometric.hpp>

#include "app/PhoneMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/input/DeviceSensors.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "scenes/GhostTemplates.h"

namespace wispdeck::testing {

GhostTest::GhostTest() {
    // Only the test cameras' pictures are looked at: the screen's is drawn small and without shadows.
    engine().screen().SetRenderScale(0.1f);
    save().settingData.shadows = false;
    // At the room's east end, looking level along its length (-x) over the open floor.
    constexpr glm::vec3 kStand{1.5f, 1.5f, 0.7f};
    PhoneMotion::Place(engine().GetService<kiln::DeviceSensors>().phone(), kStand, 270, 0);
    Settle();
    // The camera follows the phone once tracking has settled.
    for (int i = 0;
         i < 300 && (glm::distance(Eye(), kStand) > 1e-3f || mainCamera().transform().forward().x > -0.999f);
         ++i) {
        Frames(1);
    }
}

GhostEntity& GhostTest::MakeGhost(glm::vec3 at, bool copy) {
    kiln::GameObject& object =
        engine().Instantiate(engine().GetTemplate(GhostTemplates::kGhost), at, glm::quat(1, 0, 0, 0));
    const kiln::Ref<GhostEntity> found = object.GetComponent<GhostEntity>();
    GhostEntity& ghost = *found;
    // Set before the frame below, so the ghost's first frame already runs with the flag. A copy
    // also leaves the hub's own ghost reference as it was.
    ghost.staticPhotoOnly = copy;
    if (!copy) {
        hub().ghostScript = ghost;
    }
    Frames(1);
    return ghost;
}

Waypoint& GhostTest::Node(glm::vec3 floor) {
    kiln::GameObject& object = engine().CreateObject("Waypoint");
    // The node object hangs 1 above its floor point: a floor of (2, 0, 3) puts it at (2, 1, 3).
    object.transform().SetPosition(floor + glm::vec3(0, 1, 0));
    Waypoint& node = object.AddComponent<Waypoint>();
    node.floor = floor;
    node.controlScript = hub();
    hub().waypoints.emplace_back(node);
    return node;
}

kiln::Camera& GhostTest::mainCamera() const {
    return *const_cast<GhostTest*>(this)->engine().GetService<kiln::Renderer>().mainCamera();
}

glm::vec3 GhostTest::Eye() const {
    return mainCamera().transform().position();
}

glm::vec3 GhostTest::Ahead(float distance) const {
    glm::vec3 forward = mainCamera().transform().forward();
    // Height is dropped before normalizing, so a tilted camera still gets the full distance along
    // the floor. The camera must not look straight up or down, which would leave no direction to
    // normalize. From the stand at (1.5, 1.5, 0.7) looking along -x, a distance of 2 gives (-0.5,
    // 0, 0.7).
    forward.y = 0;
    const glm::vec3 at = Eye() + glm::normalize(forward) * distance;
    return {at.x, 0, at.z};
}

kiln::Camera& GhostTest::CameraLike(std::uint32_t mask) {
    kiln::GameObject& object = engine().CreateObject("Test camera");
    object.transform().SetPosition(Eye());
    object.transform().SetRotation(mainCamera().transform().rotation());
    kiln::Camera& camera = object.AddComponent<kiln::Camera>();
    camera.SetFieldOfView(mainCamera().fieldOfView());
    camera.SetTargetTexture(engine().CreateAsset<kiln::RenderTexture>(engine(), 160, 160, 24));
    camera.SetClearFlags(kiln::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(kiln::Color::Black());
    camera.SetCullingMask(mask);
    // Drawn only when asked, never as part of a frame.
    camera.SetEnabled(false);
    return camera;
}

int GhostTest::CountNonBlack(kiln::Camera& camera) {
    // Counts by subtraction from the opaque black clear colour: if 25,000 of the 160 x 160 =
    // 25,600 pixels are still clear, the result is 600.
    return camera.targetTexture()->color().pixelCount() - CountWord(camera, 0xFF000000u);
}

int GhostTest::CountWord(kiln::Camera& camera, std::uint32_t word) {
    const kiln::PixelBuffer& image = camera.targetTexture()->color();
    int count = 0;
    for (std::size_t i = 0; i < image.pixelCount(); ++i) {
        // The whole 32-bit word must match, so a pixel one step off in a single channel is not
        // counted.
        count += image.data()[i] == word ? 1 : 0;
    }
    return count;
}

void GhostTest::Script(std::vector<std::uint32_t> draws) {
    engine().random().SetSource(std::make_unique<kiln::ScriptedRandomSource>(std::move(draws)));
}

}  // namespace wispdeck::testing
