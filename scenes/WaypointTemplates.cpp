/*
 * Registers the templates of the waypoint graph: the node, the guesser with its four probes, and
 * the cursed item. RegisterArt first puts shared meshes and materials into Resources, and Model
 * later loads them by path when a builder needs something visible. Without a Resources service the
 * same objects are built with no renderers, so the graph's components do not depend on the art.
 */
#include "scenes/WaypointTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "scene/CursedItem.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"

namespace wispdeck {

namespace {

constexpr const char* kMarkerMesh = "waypoints/marker";
constexpr const char* kMarkerMaterial = "waypoints/marker";
constexpr const char* kItemMesh = "waypoints/cursedItem";
constexpr const char* kItemMaterial = "waypoints/cursedItem";
constexpr float kMarkerSize = 0.08f;
// The mesh, the collider and the lift off the floor all derive from this size, so changing it here
// keeps them in step.
constexpr glm::vec3 kItemSize{0.14f, 0.1f, 0.14f};

void RegisterArt(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    // The sphere is registered at its primitive size; BuildNode scales the marker object instead
    // of the mesh.
    resources->Register(kMarkerMesh, kiln::MeshBuilder::Create(engine, kiln::PrimitiveType::Sphere));
    kiln::Ref<kiln::Material> marker = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
    marker->SetColor({0.1f, 0.9f, 1, 1});
    resources->Register(kMarkerMaterial, marker);

    kiln::Ref<kiln::Mesh> box = engine.CreateAsset<kiln::Mesh>(engine);
    kiln::MeshBuilder::Box(*box, kItemSize);
    resources->Register(kItemMesh, box);
    kiln::Ref<kiln::Material> item = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Lit);
    item->SetColor({0.32f, 0.12f, 0.38f, 1});
    resources->Register(kItemMaterial, item);
}

// A renderer of the registered art on a child of `parent`; a bare child when there is no art.
kiln::GameObject& Model(kiln::Engine& engine, kiln::GameObject& parent, const char* name, const char* mesh,
                        const char* material) {
    // The child is parented before the art is looked up, so callers can scale, hide or move it
    // whether or not it received a renderer.
    kiln::GameObject& child = engine.CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return child;
    }
    auto& renderer = child.AddComponent<kiln::MeshRenderer>();
    renderer.SetMesh(resources->Load<kiln::Mesh>(mesh));
    // The material is shared, not copied: a colour change made to it shows on all the objects
    // drawn with it.
    renderer.SetSharedMaterial(resources->Load<kiln::Material>(material));
    return child;
}

kiln::GameObject& BuildNode(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("Waypoint");
    auto& node = object.AddComponent<Waypoint>();
    kiln::GameObject& marker = Model(engine, object, "floorSphere", kMarkerMesh, kMarkerMaterial);
    // The scale goes on the marker child, so the node's own transform, and anything else placed
    // under it, stays unscaled.
    marker.transform().SetLocalScale(glm::vec3(kMarkerSize));
    marker.SetActive(false);  // shown in test mode only
    node.floorSphere = marker;
    // The node holds templates for the handprint and the item, not objects; building a node
    // creates neither.
    node.handprintPrefab = engine.GetTemplate(GhostEffectTemplates::kHandprint);
    node.itemPrefab = engine.GetTemplate(WaypointTemplates::kCursedItem);
    // One template serves every node: set, it would put an item on every floor of the graph.
    node.placedItem = false;
    return object;
}

kiln::GameObject& BuildGuesser(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("WaypointGuesser");
    auto& guesser = object.AddComponent<WaypointGuesser>();
    // The explicit return type matters: without it the lambda would return a Transform by value,
    // and the guesser's fields need the probe's own transform.
    const auto probe = [&](const char* name, glm::vec3 at) -> kiln::Transform& {
        kiln::GameObject& point = engine.CreateObject(name);
        point.transform().SetParent(&object.transform(), false);
        point.transform().SetLocalPosition(at);
        return point.transform();
    };
    constexpr float d = WaypointTemplates::kProbeOffset;
    constexpr float h = WaypointTemplates::kProbeHeight;
    // Top and bottom lie on +z and -z, left and right on -x and +x. With an offset of 0.3 the
    // opposite probes stand 0.6 apart, and as children of the guesser they move and turn with it.
    guesser.topCheck = probe("topCheck", {0, h, d});
    guesser.bottomCheck = probe("bottomCheck", {0, h, -d});
    guesser.leftCheck = probe("leftCheck", {-d, h, 0});
    guesser.rightCheck = probe("rightCheck", {d, h, 0});
    return object;
}

kiln::GameObject& BuildCursedItem(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject("CursedItem");
    object.SetTag("CursedItem");
    object.SetLayer(GameLayers::kCursedItem);
    auto& collider = object.AddComponent<kiln::BoxCollider>();
    collider.SetSize(kItemSize);
    // Half the height, 0.05, lifts the box so that it spans 0 to 0.1 above the object's origin.
    // The model below gets the same lift, so what is seen and what is hit coincide.
    collider.SetCenter({0, kItemSize.y / 2, 0});
    kiln::GameObject& model = Model(engine, object, "Model", kItemMesh, kItemMaterial);
    // The layer is set on the child as well, since the collider sits on the root and the renderer
    // on the model.
    model.SetLayer(GameLayers::kCursedItem);
    model.transform().SetLocalPosition({0, kItemSize.y / 2, 0});  // it rests on the floor point
    object.AddComponent<CursedItem>();
    return object;
}

}  // namespace

void RegisterWaypointTemplates(kiln::Engine& engine) {
    // The art has to be registered before any of these templates is built, because Model loads it
    // by path at that moment.
    RegisterArt(engine);
    engine.RegisterTemplate(std::string(WaypointTemplates::kNode), BuildNode);
    engine.RegisterTemplate(std::string(WaypointTemplates::kGuesser), BuildGuesser);
    engine.RegisterTemplate(std::string(WaypointTemplates::kCursedItem), BuildCursedItem);
}

}  // namespace wispdeck
