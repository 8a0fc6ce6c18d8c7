/*
 * Builds the ghost area and the four kinds of trace as templates, one builder function for each. A
 * builder makes a root node, adds the component that runs it, and hands that component its
 * renderers, its detection marker or the templates it spawns from. Art and templates are looked up
 * by key when a builder runs, so both registrations, this one and the ghost's own, have to be done
 * before an area is built. Orb, trail and print each carry a second shape on the detection layer
 * beside the visible one.
 */
#include "scenes/GhostEffectTemplates.h"
#include "scenes/TemplateParts.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostInteraction.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Handprint.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectArt.h"
#include "scenes/GhostTemplates.h"
#include "scenes/KeyColors.h"

namespace wispdeck {

namespace {

// The area's volume before the area scales itself up 3 to 6 times: a ball 3 to 6 m across around its
// node, which stands at the player's eye height, so it takes in the floor below too.
constexpr float kAreaRadius = 0.5f;
// The print's volume reaches out of the surface it is on (its +z) to meet a UV beam pointed at it.
constexpr glm::vec3 kPrintVolume{0.3f, 0.3f, 0.3f};
// Half the 0.3 m depth is 0.15 m, so with the centre at 0.1 the box runs from 5 cm behind the
// surface to 25 cm in front of it.
constexpr glm::vec3 kPrintVolumeCenter{0, 0, 0.1f};
// Off the surface, so the wall never shows through the print.
constexpr float kPrintLift = 0.004f;
// The width at the head of a streak; Streak narrows it to 0.3 of this, 6 mm, at the tail.
constexpr float kTrailWidth = 0.02f;

// The sphere is a trigger, so the area detects what enters it without blocking it. The area gets
// the ghost's template as well as the orb's and the trail's, and the ghost's is registered by
// RegisterGhostTemplates, not here.
kiln::GameObject& BuildArea(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("GhostInteraction");
    object.SetTag("GhostInteraction");
    object.SetLayer(GameLayers::kGhostInteraction);
    auto& volume = object.AddComponent<kiln::SphereCollider>();
    volume.SetRadius(kAreaRadius);
    volume.SetTrigger(true);
    auto& area = object.AddComponent<GhostInteraction>();
    area.ghostPrefab = engine.GetTemplate(GhostTemplates::kGhost);
    area.orbPrefab = engine.GetTemplate(GhostEffectTemplates::kOrb);
    area.trailPrefab = engine.GetTemplate(GhostEffectTemplates::kTrail);
    return object;
}

// The cloud has no collider, tag or layer of its own: it is a bare node whose component holds the
// orb and trail templates. The ghost holds this template as its effectPrefab.
kiln::GameObject& BuildCloud(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("GhostEffectArea");
    auto& cloud = object.AddComponent<GhostEffectArea>();
    cloud.orbPrefab = engine.GetTemplate(GhostEffectTemplates::kOrb);
    cloud.trailPrefab = engine.GetTemplate(GhostEffectTemplates::kTrail);
    return object;
}

// Three nested nodes: the root with the GhostOrb component, the glow sprite under it and the
// detection quad under the glow. Because the marker hangs from the glow and not from the root, it
// follows whatever moves or scales the glow.
kiln::GameObject& BuildOrb(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("GhostOrb");
    object.SetTag("GhostEffects");
    auto& orb = object.AddComponent<GhostOrb>();
    kiln::GameObject& glow = ChildPart(engine, object, "Orb", 0);
    auto& sprite = glow.AddComponent<kiln::SpriteRenderer>();
    sprite.SetSprite(SharedArt<kiln::Sprite>(engine, GhostEffectArt::kOrbSprite));
    // Alpha 0, so a new orb starts out fully transparent.
    sprite.SetColor({0.9f, 0.96f, 1, 0});
    orb.myRender = sprite;
    kiln::GameObject& marker = ChildPart(engine, glow, "Detection", GameLayers::kDetection);
    // The shared quad gets its size from the node's scale, here kOrbSize on each axis.
    marker.transform().SetLocalScale(glm::vec3(GhostEffectArt::kOrbSize));
    auto& drawn = marker.AddComponent<kiln::MeshRenderer>();
    drawn.SetMesh(SharedArt<kiln::Mesh>(engine, GhostEffectArt::kQuad));
    drawn.SetSharedMaterial(SharedArt<kiln::Material>(engine, GhostEffectArt::kOrbDetection));
    orb.detection = marker;
    return object;
}

// Both the visible trail and its detection twin are made here, so their widths and vertex spacing
// agree and they cover the same path. Colour and material are left to the caller.
kiln::TrailRenderer& Streak(kiln::GameObject& object) {
    auto& trail = object.AddComponent<kiln::TrailRenderer>();
    trail.SetStartWidth(kTrailWidth);
    trail.SetEndWidth(kTrailWidth * 0.3f);
    trail.SetMinVertexDistance(0.03f);
    return trail;
}

// Two trail renderers on two nodes: the glow on the root and the detection streak on a child,
// which the root carries along, so both draw the same flight.
kiln::GameObject& BuildTrail(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("GhostLightTrail");
    object.SetTag("GhostEffects");
    auto& flight = object.AddComponent<GhostLightTrail>();
    // Drawn with the renderer's own glow material: unlit, blended, two-sided.
    kiln::TrailRenderer& glow = Streak(object);
    // Warm and nearly opaque at the head, running to a transparent pale blue, so the tail fades
    // out instead of ending in a hard edge.
    glow.SetStartColor({1, 0.97f, 0.85f, 0.95f});
    glow.SetEndColor({0.6f, 0.8f, 1, 0});
    flight.myTrail = glow;
    kiln::GameObject& marker = ChildPart(engine, object, "Detection", GameLayers::kDetection);
    kiln::TrailRenderer& key = Streak(marker);
    key.SetSharedMaterial(SharedArt<kiln::Material>(engine, GhostEffectArt::kTrailDetection));
    flight.detectionTrail = key;
    return object;
}

// The print's quads are turned about y so that they face +z, out of the surface the node turned the
// print toward.
kiln::MeshRenderer& PrintQuad(kiln::Engine& engine, kiln::GameObject& parent, std::string name, int layer,
                              std::string_view material) {
    kiln::GameObject& quad = ChildPart(engine, parent, std::move(name), layer);
    quad.transform().SetLocalPosition({0, 0, kPrintLift});
    quad.transform().SetLocalRotation(kiln::AngleAxis(180, {0, 1, 0}));
    quad.transform().SetLocalScale(glm::vec3(GhostEffectArt::kPrintSize));
    auto& drawn = quad.AddComponent<kiln::MeshRenderer>();
    drawn.SetMesh(SharedArt<kiln::Mesh>(engine, GhostEffectArt::kQuad));
    drawn.SetSharedMaterial(SharedArt<kiln::Material>(engine, material));
    // The print is a mark on a surface, so its quad, 4 mm in front of it, must not throw a shadow
    // there like a solid object.
    drawn.SetCastShadows(false);
    drawn.SetReceiveShadows(false);
    return drawn;
}

// The root carries the trigger box and the Handprint component. Its two quads come from PrintQuad
// with the same pose and size, so the marker covers the print exactly and differs only in layer
// and material.
kiln::GameObject& BuildHandprint(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("Handprint");
    // Taps and the graph's probes pass through the print's volume.
    object.SetLayer(kiln::LayerTable::kIgnoreRaycast);
    auto& volume = object.AddComponent<kiln::BoxCollider>();
    volume.SetSize(kPrintVolume);
    volume.SetCenter(kPrintVolumeCenter);
    volume.SetTrigger(true);
    auto& print = object.AddComponent<Handprint>();
    print.myRender = PrintQuad(engine, object, "Print", 0, GhostEffectArt::kPrint);
    kiln::MeshRenderer& marker =
        PrintQuad(engine, object, "Detection", GameLayers::kDetection, GhostEffectArt::kPrintDetection);
    // The marker starts switched off, so a new print has no detection shape until its node is
    // activated. That is why detection holds the node, while myRender holds a renderer.
    marker.gameObject().SetActive(false);
    print.detection = marker.gameObject();
    return object;
}

}  // namespace

void RegisterGhostEffectTemplates(kiln::Engine& engine) {
    // The art goes in first, because the builders fetch their sprites, meshes and materials from
    // it by key.
    GhostEffectArt::Register(engine);
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kArea), BuildArea);
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kCloud), BuildCloud);
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kOrb), BuildOrb);
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kTrail), BuildTrail);
    engine.RegisterTemplate(std::string(GhostEffectTemplates::kHandprint), BuildHandprint);
}

}  // namespace wispdeck
