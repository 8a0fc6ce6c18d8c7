/*
 * Checks what each equipment template carries by instantiating it in a small world with the
 * packaged content and reading its Equipment component. The tests go from the parts each kind has,
 * through their resting state and detection markers, to the geometry of the live camera, the UV
 * beam and the clipboard. Most of them run no frame, so physics sync, text layout and camera
 * rendering are called by hand where a check depends on them. Markers are compared with the shared
 * key colour materials, since a capture tells kinds apart by those colours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "evidence/EvidenceCapture.h"
#include "scene/Equipment.h"
#include "scene/Flame.h"
#include "scenes/CaptureMasks.h"
#include "scenes/DeskTemplates.h"
#include "scenes/EquipmentParts.h"
#include "scenes/SoundTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

// Template names, walked by both marker tests. The parts test has its own table, so a kind added
// here is not checked there until it gets a row too.
constexpr std::array<const char*, 10> kItems = {"Clipboard", "Motion",  "EMF",  "Candle", "Lighter",
                                                "Compass",   "Dowsing", "Bell", "UV",     "LiveCamera"};

// The equipment templates with the packaged models, sounds and icons, in the world of the ghost's traces.
// No frame runs while an item lives unless a test says so: these tests read what the templates carry.
class EquipmentContentTest : public GhostEffectsWorld {
protected:
    // Adds to the base world what the items draw on: the packaged content with a loader for its
    // WAV files, then the sound and desk templates.
    EquipmentContentTest() {
        auto& resources = engine().GetService<kiln::Resources>();
        resources.SetContentFolder(kiln::ContentFolder::BuiltIn());
        kiln::RegisterWavLoader(resources);
        RegisterSoundTemplates(engine());
        RegisterDeskTemplates(engine());
    }

    // Makes a fresh instance on each call, at the origin unless told otherwise, so items made by
    // one test overlap there. That does no harm while a test reads parts, but a test that renders
    // or casts rays has to mind what else stands in the spot.
    Equipment& Item(std::string_view name, glm::vec3 at = glm::vec3(0)) {
        return Must(Make(name, at).GetComponent<Equipment>());
    }

    // Every mesh drawn under `object`, itself included.
    static std::vector<kiln::MeshRenderer*> Meshes(const kiln::GameObject& object) {
        // The flag takes in inactive children as well; without it the markers, which start
        // switched off, would yield no meshes.
        return object.GetComponentsInChildren<kiln::MeshRenderer>(true);
    }

    // The item's solid box in the world, for an unturned item.
    static kiln::Bounds Body(const Equipment& item) {
        // Reads the first collider alone and carries just its centre into the world. The size is
        // used as it stands, so a turned or scaled item would get a wrong box. With a centre at y
        // 0.1 and a height of 0.2, the box runs from y 0 to 0.2.
        const kiln::BoxCollider& box = *item.colliders.at(0);
        const glm::vec3 centre = item.transform().TransformPoint(box.center());
        kiln::Bounds bounds;
        bounds.SetMinMax(centre - box.size() * 0.5f, centre + box.size() * 0.5f);
        return bounds;
    }

    static bool InRenderers(const Equipment& item, const kiln::Drawable& drawable) {
        for (const kiln::Ref<kiln::Drawable>& renderer : item.renderers) {
            // Compares identity, not equality: the list has to hold this very renderer, and
            // another one with the same mesh does not count.
            if (renderer.get() == &drawable) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(EquipmentContentTest, EachTemplateCarriesThePartsOfItsKindAndNoOthers) {
    // Which optional parts each kind has: sound, rods, lights, beam, needle, lighter flame, candle flame,
    // ink, cameras, tutorial target, lit marker; and whether it falls faster than the world pulls.
    struct Case {
        const char* name;
        std::string icon;
        // The rows below fill these flags by position, so a flag added or moved here shifts every
        // row. In the Clipboard row the eighth and eleventh flags are set, which gives ink and
        // lit.
        bool audio, rods, lights, beam, needle, lighterFlame, candleFlame, ink, cameras, target, lit, gravity;
    };
    const std::vector<Case> cases = {
        {"Clipboard", "shop/icon_clipboard", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
        {"Motion", "shop/icon_motionsensor", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {"EMF", "shop/icon_emf", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},
        {"Candle", "shop/icon_candles", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1},
        {"Lighter", "equipment/icon_lighter", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1},
        {"Compass", "shop/icon_compass", 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1},
        {"Dowsing", "shop/icon_dowsingrod", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"Bell", "shop/icon_bell", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"UV", "shop/icon_uv", 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
        {"LiveCamera", "shop/icon_livecamera", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
    };
    auto& resources = engine().GetService<kiln::Resources>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Equipment& item = Item(c.name);
        ASSERT_TRUE(item.equipmentIcon);
        // Compares references, so the item has to share the sprite that the resources hand out for
        // this path, not carry a copy.
        EXPECT_EQ(item.equipmentIcon, resources.Load<kiln::Sprite>(c.icon));
        EXPECT_EQ(item.gravity, c.gravity);
        EXPECT_EQ(static_cast<bool>(item.myAudio), c.audio);
        // The two checks work as a pair. With rods expected, the first demands both; with none
        // expected, the first would still pass with a single stray rod, and the second catches it.
        // The ink and camera checks below pair up in the same way.
        EXPECT_EQ(item.dowsingRod1 && item.dowsingRod2, c.rods);
        EXPECT_EQ(item.dowsingRod1 || item.dowsingRod2, c.rods);
        EXPECT_EQ(item.emf1Render && item.emf5Render, c.lights);
        EXPECT_EQ(static_cast<bool>(item.uvBeam), c.beam);
        EXPECT_EQ(static_cast<bool>(item.compassNeedle), c.needle);
        EXPECT_EQ(static_cast<bool>(item.lighterFlame), c.lighterFlame);
        EXPECT_EQ(static_cast<bool>(item.flame), c.candleFlame);
        EXPECT_EQ(item.inkBottle && item.inkContents && item.inkSpill && item.inkWriting, c.ink);
        EXPECT_EQ(item.inkBottle || item.inkWriting, c.ink);
        EXPECT_EQ(item.myCam && item.myDetectionCam && item.cameraImage && item.renderImage &&
                      item.detectionImage && item.imageFitter && item.renderFitter && item.detectionFitter,
                  c.cameras);
        EXPECT_EQ(item.myCam || item.cameraImage, c.cameras);
        EXPECT_EQ(static_cast<bool>(item.tutorialDigitalTarget), c.target);
        EXPECT_EQ(static_cast<bool>(item.toolLit), c.lit);
        // Expected of every kind, unlike the lit marker, so it has no column in the table.
        EXPECT_TRUE(item.toolThrown);
        // Whatever the item draws in the room is switched with it; its markers are not.
        for (kiln::MeshRenderer* mesh : Meshes(item.gameObject())) {
            // An equality of two booleans, so it fails both ways: for a visible mesh missing from
            // the list, and for a detection mesh that slipped into it.
            EXPECT_EQ(InRenderers(item, *mesh), mesh->gameObject().layer() != GameLayers::kDetection)
                << mesh->gameObject().name();
        }
    }
}

TEST_F(EquipmentContentTest, TheMovingPartsAreTheModelsOwnAndStartAtRest) {
    const Equipment& emf = Item("EMF");
    // Lights and colours are parallel arrays: index 0 is Light1 with emf1Color, index 4 is Light5
    // with emf5Color. A swapped pair in the template shows up as a wrong name or a wrong colour.
    const std::array<const kiln::Ref<kiln::Drawable>*, 5> lights = {
        &emf.emf1Render, &emf.emf2Render, &emf.emf3Render, &emf.emf4Render, &emf.emf5Render};
    const std::array<kiln::Color, 5> colors = {emf.emf1Color, emf.emf2Color, emf.emf3Color, emf.emf4Color,
                                               emf.emf5Color};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(*lights[i]);
        EXPECT_EQ((*lights[i])->gameObject().name(), "Light" + std::to_string(i + 1));
        // The item holds its lights as plain drawables, and the material can be read only from a
        // mesh renderer, hence the cast and the null check.
        const auto* mesh = dynamic_cast<const kiln::MeshRenderer*>(lights[i]->get());
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->sharedMaterial()->color(), colors[i]);
        // Lit colours bright enough that the dark ones, 0.9 less, read as off.
        EXPECT_GT(std::max({colors[i].r, colors[i].g, colors[i].b}), 0.85f);
        EXPECT_EQ(colors[i].a, 1);
    }
    EXPECT_NE(colors[0], colors[4]);
    ASSERT_TRUE(emf.myAudio);
    EXPECT_TRUE(emf.myAudio->clip());
    EXPECT_TRUE(emf.myAudio->loop());
    // The clip is loaded and set to loop but silent: the item must not start sounding merely
    // because it was made.
    EXPECT_FALSE(emf.myAudio->isPlaying());
    EXPECT_FALSE(emf.myAudio->playOnAwake());

    const Equipment& bell = Item("Bell");
    ASSERT_TRUE(bell.myAudio);
    EXPECT_TRUE(bell.myAudio->clip());
    EXPECT_NE(bell.myAudio->clip(), emf.myAudio->clip());
    EXPECT_FALSE(bell.myAudio->loop());
    EXPECT_FALSE(bell.myAudio->isPlaying());
    EXPECT_EQ(bell.myAudio->clip(), LoadInterfaceClip(engine(), SoundTemplates::kBellRing));
    EXPECT_GT(bell.myAudio->clip()->length(), 0.5f) << "a ring, not a click";

    const Equipment& rods = Item("Dowsing");
    EXPECT_EQ(rods.dowsingRod1->name(), "Rod1");
    EXPECT_EQ(rods.dowsingRod2->name(), "Rod2");
    // Rod1 is the one on the lower x side, measured in local space, so a swapped pair of rods
    // would fail even with the right names.
    EXPECT_LT(rods.dowsingRod1->transform().localPosition().x,
              rods.dowsingRod2->transform().localPosition().x);
    EXPECT_EQ(Item("Compass").compassNeedle->gameObject().name(), "Needle");
    const Equipment& lighter = Item("Lighter");
    EXPECT_EQ(lighter.lighterFlame->name(), "Flame");
    EXPECT_FALSE(lighter.lighterFlame->activeSelf());
    const Equipment& candle = Item("Candle");
    // Asks about the whole hierarchy, so a flame counts as out when either it or a parent is
    // switched off.
    EXPECT_FALSE(candle.flame->gameObject().activeInHierarchy());
    for (const kiln::Ref<kiln::SpriteRenderer>& sprite : {candle.flame->flame1, candle.flame->flame2}) {
        EXPECT_TRUE(InRenderers(candle, *sprite));
    }

    // The motion sensor's practice target floats over it, spins about y, and a capture reads it as motion.
    const Equipment& motion = Item("Motion");
    const kiln::GameObject& target = *motion.tutorialDigitalTarget;
    EXPECT_FALSE(target.activeSelf());
    // Compared with the top of the solid box, so the target's origin lies above the body and not
    // inside it.
    EXPECT_GT(target.transform().position().y, Body(motion).max().y);
    // Counts the meshes that carry the motion key. Exactly one is expected; the others are
    // ordinary visible parts and have to be in the item's renderer list.
    int keyed = 0;
    for (kiln::MeshRenderer* mesh : Meshes(target)) {
        if (mesh->gameObject().layer() == GameLayers::kDetection) {
            ++keyed;
            EXPECT_EQ(mesh->sharedMaterial(), KeyColors::Material(engine(), "motion"));
        } else {
            EXPECT_TRUE(InRenderers(motion, *mesh));
        }
    }
    EXPECT_EQ(keyed, 1);
}

TEST_F(EquipmentContentTest, MarkersAreInactiveFlatColourCopiesOnTheDetectionLayer) {
    for (const char* name : kItems) {
        SCOPED_TRACE(name);
        const Equipment& item = Item(name);
        // Gives the kind name whose key colour the lit marker wears, or an empty name for an item
        // without one, such as the Bell in the parts table.
        const std::string_view lit = EquipmentParts::LitKind(item);
        struct Marker {
            // Refers to the item's own field and copies nothing, which works because the item
            // outlives the loop over its markers.
            const kiln::Ref<kiln::GameObject>& object;
            std::string_view kind;
        };
        for (const Marker& marker : {Marker{item.toolThrown, "thrown"}, Marker{item.toolLit, lit}}) {
            // Just the lit entry can get here, as "thrown" is never empty. An item without a lit
            // kind has to leave the field unset as well.
            if (marker.kind.empty()) {
                EXPECT_FALSE(marker.object);
                continue;
            }
            SCOPED_TRACE(marker.kind);
            ASSERT_TRUE(marker.object);
            EXPECT_FALSE(marker.object->activeSelf());
            EXPECT_EQ(marker.object->layer(), GameLayers::kDetection);
            const kiln::Ref<kiln::Material> key = KeyColors::Material(engine(), marker.kind);
            const std::vector<kiln::MeshRenderer*> meshes = Meshes(*marker.object);
            EXPECT_FALSE(meshes.empty());
            for (kiln::MeshRenderer* mesh : meshes) {
                EXPECT_EQ(mesh->gameObject().layer(), GameLayers::kDetection);
                // A mesh can have several material slots, and each has to hold the key; one left
                // with its normal material would paint other colours into the detection picture.
                for (const kiln::Ref<kiln::Material>& material : mesh->sharedMaterials()) {
                    EXPECT_EQ(material, key);
                }
            }
        }
    }
}

// A detection camera's picture of each item: black until a marker shows, then exactly its key colour; a
// reading item that was knocked over reads as its kind.
TEST_F(EquipmentContentTest, ADetectionCameraSeesEachShownMarkerInItsKeyColourAndNothingElse) {
    kiln::GameObject& eye = engine().CreateObject("Detection eye");
    auto& camera = eye.AddComponent<kiln::Camera>();
    // Switched off so that it draws only when the test calls Render, once per count.
    camera.SetEnabled(false);
    // With this layer alone in the mask, the item's visible body is left out, and whatever is not
    // black comes from a marker.
    camera.SetCullingMask(engine().layers().GetMask({"Detection"}));
    camera.SetBackgroundColor({0, 0, 0, 1});
    camera.SetFieldOfView(30);
    camera.SetNearClipPlane(0.05f);
    const kiln::Ref<kiln::RenderTexture> target =
        engine().CreateAsset<kiln::RenderTexture>(engine(), 64, 64, 32);
    camera.SetTargetTexture(target);
    const std::uint32_t black = kiln::PackColor({0, 0, 0, 1});
    // Renders afresh and returns the pixels of the first colour, of the second, and of anything
    // else that is not black. The match is exact, so a shaded or blended pixel lands in the third
    // number, which is expected to stay 0.
    const auto counts = [&](std::uint32_t a, std::uint32_t b) {
        camera.Render();
        const kiln::PixelBuffer& image = target->color();
        int first = 0, second = 0, other = 0;
        for (std::size_t i = 0; i < image.pixelCount(); ++i) {
            const std::uint32_t pixel = image.data()[i];
            first += pixel == a;
            second += pixel == b;
            other += pixel != a && pixel != b && pixel != black;
        }
        return std::array<int, 3>{first, second, other};
    };
    const std::uint32_t thrown = kiln::PackColor(KeyColors::Material(engine(), "thrown")->color());
    for (const char* name : kItems) {
        SCOPED_TRACE(name);
        Equipment& item = Item(name, {0, 0, 0});
        // Over the item's front, looking down at it.
        eye.transform().SetPosition({0, 0.35f, 0.45f});
        // Aims at the middle of the item's box, because the boxes differ in height; the eye's own
        // position has to be set first, as the direction is taken from it.
        eye.transform().SetForward(Body(item).center - eye.transform().position());
        const std::string_view lit = EquipmentParts::LitKind(item);
        // A kind without a lit marker counts a colour no pixel has.
        const std::uint32_t key =
            lit.empty() ? 0x00123456u : kiln::PackColor(KeyColors::Material(engine(), lit)->color());
        // Both markers are still inactive here, so a pixel of any colour means that something else
        // was put on the detection layer.
        EXPECT_EQ(counts(thrown, key), (std::array<int, 3>{0, 0, 0}));
        item.toolThrown->SetActive(true);
        const std::array<int, 3> knocked = counts(thrown, key);
        EXPECT_GT(knocked[0], 20);
        EXPECT_EQ(knocked[2], 0);
        if (item.toolLit) {
            item.toolLit->SetActive(true);
            const std::array<int, 3> both = counts(thrown, key);
            // Both markers are on now, and the lit one has to win most of the shared area. If the
            // knock alone covered 100 pixels, the reading needs more than 75.
            EXPECT_GT(both[1], knocked[0] * 3 / 4) << "the reading shows over the knock";
            EXPECT_EQ(both[2], 0);
            item.toolThrown->SetActive(false);
            // With the knock off again, no thrown pixel may remain, which shows that the colour
            // came from that marker and not from the lit one.
            EXPECT_EQ(counts(thrown, key)[0], 0);
        }
        // The next item takes the same spot, so this one has to be gone first; the frame lets the
        // destruction finish. The reference must not be used after this.
        engine().Destroy(item.gameObject());
        Frames(1);
    }
}

TEST_F(EquipmentContentTest, TheLiveCamerasCamerasLookOutOfTheLensWithTheCaptureMasks) {
    EvidenceCapture& capture = engine().CreateObject("Capture").AddComponent<EvidenceCapture>();
    // Fills in the masks that the cases below read from the capture, so it has to run before they
    // are built.
    SetCaptureMasks(capture, engine().layers());
    const Equipment& item = Item("LiveCamera", {1, 0, 2});
    const kiln::Bounds body = Body(item);
    struct Case {
        const char* what;
        const kiln::Ref<kiln::Camera>& camera;
        std::uint32_t mask;
        int width;
        int height;
    };
    const Case cases[] = {
        {"view", item.myCam, capture.liveCameraSettings, EquipmentParts::kViewWidth,
         EquipmentParts::kViewHeight},
        {"detection", item.myDetectionCam, engine().layers().GetMask({"Detection", "ARMesh"}),
         EquipmentParts::kDetectionWidth, EquipmentParts::kDetectionHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kiln::Camera& camera = *c.camera;
        EXPECT_EQ(camera.cullingMask(), c.mask);
        // Both the component and its object start switched off, so a live camera that merely
        // exists draws no picture.
        EXPECT_FALSE(camera.enabled());
        EXPECT_FALSE(camera.gameObject().activeSelf());
        EXPECT_EQ(camera.transform().parent(), &item.transform());
        EXPECT_NEAR(glm::distance(camera.transform().forward(), item.transform().forward()), 0, 1e-6f);
        // The item is unturned and looks along +z, so the far z face of its box is the front. A
        // lens behind that face could have the camera's own body in view.
        EXPECT_GE(camera.transform().position().z, body.max().z - 1e-4f) << "in front of the body";
        EXPECT_EQ(camera.pixelWidth(), c.width);
        EXPECT_EQ(camera.pixelHeight(), c.height);
        EXPECT_EQ(camera.rect().width, 1);
        EXPECT_EQ(camera.rect().height, 1);
    }
    // The live camera shows what the player sees, no capture-only evidence, and no key colours.
    EXPECT_EQ(item.myCam->cullingMask(), capture.mainSettings);
    EXPECT_EQ(item.myDetectionCam->backgroundColor(), kiln::Color::Black());
    EXPECT_EQ(item.myCam->backgroundColor().a, 1) << "the monitor's picture has no holes";
    // An upper limit on the picture's size: at most 76,800 pixels per render.
    EXPECT_LE(EquipmentParts::kViewWidth * EquipmentParts::kViewHeight, 320 * 240);

    const kiln::Ref<kiln::ui::RawImage> pictures[] = {item.cameraImage, item.renderImage,
                                                      item.detectionImage};
    const kiln::Ref<kiln::ui::AspectRatioFitter> fitters[] = {item.imageFitter, item.renderFitter,
                                                              item.detectionFitter};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const kiln::GameObject& picture = pictures[i]->gameObject();
        // Index i pairs each picture with its fitter, and both have to sit on one object, since a
        // fitter on another object would shape the wrong rectangle.
        EXPECT_EQ(&fitters[i]->gameObject(), &picture);
        EXPECT_FALSE(picture.activeSelf());
        const auto* canvas = picture.GetComponentInParent<kiln::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode(), kiln::ui::RenderMode::WorldSpace);
        EXPECT_TRUE(canvas->transform().IsChildOf(item.transform()));
        // The box's low z face is the back, opposite the lenses.
        EXPECT_LT(canvas->transform().position().z, body.min().z) << "on the camera's back";
        EXPECT_EQ(picture.layer(), GameLayers::kEquipment);
    }
    EXPECT_NE(item.cameraImage, item.renderImage);
    EXPECT_NE(item.renderImage, item.detectionImage);
}

TEST_F(EquipmentContentTest, TheUvBeamsVolumeRevealsPrintsAndLetsTheWorldRayThrough) {
    const Equipment& uv = Item("UV");
    ASSERT_TRUE(uv.uvBeam);
    EXPECT_EQ(uv.uvBeam->name(), "Beam");
    EXPECT_FALSE(uv.uvBeam->activeSelf());
    const std::vector<kiln::Collider*> volumes = uv.uvBeam->GetComponentsInChildren<kiln::Collider>(true);
    ASSERT_EQ(volumes.size(), 1u);
    const kiln::Collider& volume = *volumes[0];
    EXPECT_TRUE(volume.isTrigger());
    EXPECT_EQ(volume.gameObject().tag(), "Equipment");
    // Rays do report triggers, as the probes below rely on. It is the layer, absent from the tap's
    // mask, that lets a tap pass through the beam.
    EXPECT_EQ(volume.gameObject().layer(), kiln::LayerTable::kIgnoreRaycast);

    // Lit, the beam reaches along the item's front; a tap's ray through it lands on the floor below.
    uv.uvBeam->SetActive(true);
    kiln::GameObject& floor = engine().CreateObject("Scanned floor");
    floor.SetLayer(GameLayers::kARMesh);
    floor.transform().SetPosition({0, -0.5f, 0});
    // The floor's top lies at y -0.4, half the 0.2 thickness above its centre, so the ray from y 1
    // meets it after 1.4 m.
    floor.AddComponent<kiln::BoxCollider>().SetSize({4, 0.2f, 4});
    kiln::PhysicsWorld& physics = Must(engine().FindService<kiln::PhysicsWorld>());
    // No frame runs here, so the beam just switched on and the new floor are handed to physics by
    // hand before the first ray.
    physics.SyncTransforms();
    const glm::vec3 above{0, 1, 0.7f};
    kiln::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(above, {0, -1, 0}, 10,
                                engine().layers().GetMask({"ARMesh", "ToolDesk", "Equipment", "CursedItem"}),
                                &hit));
    EXPECT_EQ(hit.gameObject, &floor);
    const std::uint32_t beamLayer = 1u << kiln::LayerTable::kIgnoreRaycast;
    // The volume is the cone: narrow at the lens, a hand wide a metre out.
    struct Probe {
        float x;
        float z;
        bool lit;
    };
    // Each probe drops a ray from y 1 at the given x and z. At z 0.3 the middle is hit and x 0.12
    // is missed; at z 1.1 x 0.2 is hit and 0.35 missed, so the half-width there lies between those
    // two.
    for (const Probe& probe :
         {Probe{0, 0.3f, true}, Probe{0, 0.7f, true}, Probe{0, 1.1f, true}, Probe{0.12f, 0.3f, false},
          Probe{0.2f, 1.1f, true}, Probe{0.35f, 1.1f, false}}) {
        SCOPED_TRACE(probe.x);
        SCOPED_TRACE(probe.z);
        const bool met = physics.Raycast({probe.x, 1, probe.z}, {0, -1, 0}, 10, beamLayer, &hit);
        EXPECT_EQ(met, probe.lit);
        if (met) {
            EXPECT_EQ(hit.gameObject, &volume.gameObject());
        }
    }
    EXPECT_FALSE(physics.Raycast({0, 1, 1.6f}, {0, -1, 0}, 1.2f, beamLayer)) << "it ends past its cone";
    EXPECT_FALSE(physics.Raycast({0, 1, -0.3f}, {0, -1, 0}, 1.2f, beamLayer)) << "nothing behind the light";
}

TEST_F(EquipmentContentTest, TheInkBottleStandsBesideThePageAndTheWritingFitsOnIt) {
    const Equipment& clipboard = Item("Clipboard");
    kiln::Transform& bottle = clipboard.inkBottle->transform();
    EXPECT_EQ(clipboard.inkContents->transform().parent(), &bottle) << "the ink tips with its bottle";
    EXPECT_FALSE(clipboard.inkSpill->isPlaying());
    EXPECT_TRUE(InRenderers(clipboard, *clipboard.inkSpill));
    EXPECT_TRUE(InRenderers(clipboard, *clipboard.inkWriting));
    kiln::Transform& page = *clipboard.inkWriting->transform().parent();
    // Flat along z at the start, so the writing has no height on the page until this scale grows.
    EXPECT_EQ(page.localScale().z, 0);
    EXPECT_EQ(clipboard.inkWriting->text(), "");

    const auto* glass = bottle.GetComponent<kiln::MeshRenderer>();
    ASSERT_NE(glass, nullptr);
    struct Tilt {
        float x;
        float low;
        float high;
    };
    // Upright it stands on the ground as tall as it is; poured it lies on its side, no lower.
    for (const Tilt& tilt : {Tilt{-90, 0.06f, 0.07f}, Tilt{-5, 0.04f, 0.05f}}) {
        SCOPED_TRACE(tilt.x);
        // The x angle tips the bottle: -90 stands it up and -5 lays it almost flat. The loop
        // leaves it at the last tilt, and the mouth checks further down depend on that, so the
        // poured case has to stay last.
        bottle.SetLocalEulerAngles({tilt.x, 30, 0});
        const kiln::Bounds box = glass->bounds();
        EXPECT_NEAR(box.min().y, 0, 0.004f);
        EXPECT_GT(box.max().y, tilt.low);
        EXPECT_LT(box.max().y, tilt.high);
    }
    // Poured, the mouth hangs over the board's corner toward the page.
    const glm::vec3 mouth = clipboard.inkSpill->transform().position();
    const kiln::Bounds board =
        clipboard.gameObject().transform().Find("Board")->GetComponent<kiln::MeshRenderer>()->bounds();
    EXPECT_GT(mouth.x, board.min().x);
    EXPECT_GT(mouth.z, board.min().z);
    // The diagonal (1, 0, 1) is about 1.41 long, not 1, so 0.9 allows the stream to point up to
    // roughly 50 degrees away from it.
    EXPECT_GT(glm::dot(clipboard.inkSpill->transform().forward(), glm::vec3(1, 0, 1)), 0.9f);

    // The longest word the clipboard writes, grown in full, lies on the paper.
    const kiln::Bounds paper =
        clipboard.gameObject().transform().Find("Paper")->GetComponent<kiln::MeshRenderer>()->bounds();
    kiln::TextMesh& writing = *clipboard.inkWriting;
    writing.SetText("MURDER");
    // Undoes the flat start by setting the page to full size, because the corners below are
    // carried through this scale.
    page.SetLocalScale({1, 1, 1});
    // Without a frame to do it, the new text has to be laid out here before its size is read.
    writing.Layout();
    const glm::vec2 size = writing.size();
    EXPECT_GT(size.x, 0.1f) << "big enough to read from a metre";
    // The text hangs from the middle of its bottom edge: x runs half the width to either side, y
    // from 0 to the full height. A word 0.2 wide has its corners at x -0.1 and 0.1.
    for (glm::vec2 corner :
         {glm::vec2(-0.5f, 0), glm::vec2(0.5f, 0), glm::vec2(-0.5f, 1), glm::vec2(0.5f, 1)}) {
        const glm::vec3 at = writing.transform().TransformPoint({corner.x * size.x, corner.y * size.y, 0});
        SCOPED_TRACE(corner.x);
        SCOPED_TRACE(corner.y);
        EXPECT_GT(at.x, paper.min().x);
        EXPECT_LT(at.x, paper.max().x);
        EXPECT_GT(at.z, paper.min().z);
        EXPECT_LT(at.z, paper.max().z);
        EXPECT_NEAR(at.y, paper.max().y, 0.002f) << "face up on the page";
    }
    // The letters' up direction may stray about 18 degrees from +z, so a word written upside down
    // or sideways fails even though its corners fit the paper.
    EXPECT_GT(writing.transform().up().z, 0.95f) << "its tops toward the clip";
}

}  // namespace
}  // namespace wispdeck::testing
