/*
 * Registers a builder under a template name for the equipment items, the media props, the monitor
 * and the desk. An item or prop starts as a loaded model, has its meshes measured into one box,
 * and gets its collider and gameplay component from that. Equipment builders share one function
 * driven by a table row, while media builders share a function template that varies by component
 * type. The desk builder makes no items itself: it looks the other templates up by name, so the
 * names here must agree. Inside a builder the order of steps matters, since measuring, layering
 * and collecting renderers act on whatever the tree holds at that moment.
 */
#include "scenes/DeskTemplates.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "evidence/PhotoMedia.h"
#include "evidence/SoundMedia.h"
#include "evidence/VideoMedia.h"
#include "scene/Equipment.h"
#include "scene/Flame.h"
#include "scene/ToolDesk.h"
#include "scenes/DeskMonitor.h"
#include "scenes/EquipmentParts.h"
#include "scenes/GameLayers.h"
#include "scenes/MediaPropParts.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

namespace {

// One equipment template: its name, its model and the kind flag it sets.
struct EquipmentTemplate {
    // Serves as both the template name and the root object's name, and BuildDesk looks items up by
    // the same spelling.
    const char* name;
    const char* model;
    // A pointer to member, so a table row can choose which bool of Equipment the shared builder
    // sets.
    bool Equipment::*kind;
};
// A new kind needs a row here with the array size raised, a row in the kKinds table of
// EquipmentParts for its icon and gravity, and a prefab line in BuildDesk.
constexpr std::array<EquipmentTemplate, 10> kEquipment = {{
    {"Clipboard", "equipment/clipboard", &Equipment::clipboard},
    {"Motion", "equipment/motion", &Equipment::motion},
    {"EMF", "equipment/emf", &Equipment::emf},
    {"Candle", "equipment/candle", &Equipment::candle},
    {"Lighter", "equipment/lighter", &Equipment::lighter},
    {"Compass", "equipment/compass", &Equipment::compass},
    {"Dowsing", "equipment/dowsing", &Equipment::dowsing},
    {"Bell", "equipment/bell", &Equipment::bell},
    {"UV", "equipment/uv", &Equipment::uv},
    {"LiveCamera", "equipment/livecamera", &Equipment::liveCamera},
}};

// A model's tree under a root of that name, or a bare root when the content cannot be had.
kiln::GameObject& BuildModel(kiln::Engine& engine, const std::string& name, const char* path) {
    auto* resources = engine.FindService<kiln::Resources>();
    const kiln::Ref<kiln::Model> model = resources == nullptr ? nullptr : resources->Load<kiln::Model>(path);
    return model ? model->Instantiate(engine, name) : engine.CreateObject(name);
}

// The box around every mesh of the body under `root`, in the root's frame (the root stands at the origin
// unturned while its template is built).
kiln::Bounds BoxAround(kiln::GameObject& root) {
    kiln::Bounds box;
    bool any = false;
    for (kiln::MeshRenderer* renderer : root.GetComponentsInChildren<kiln::MeshRenderer>(true)) {
        // Beam and flame meshes are left out, so a UV lamp's collider fits the lamp and not the
        // cone of light in front of it.
        if (!EquipmentParts::InSilhouette(*renderer)) {
            continue;
        }
        const kiln::Bounds part = renderer->bounds();
        // The first part replaces the box outright. Encapsulating it into the default box would
        // mix that box's own values into the result.
        if (!any) {
            box = part;
            any = true;
            continue;
        }
        box.Encapsulate(part.min());
        box.Encapsulate(part.max());
    }
    // With no mesh, or with a single flat axis, the whole measured box gives way to a 10 cm cube
    // standing on the origin, so colliders never get a zero size.
    if (!any || box.size().x <= 0 || box.size().y <= 0 || box.size().z <= 0) {
        box.SetMinMax({-0.05f, 0, -0.05f}, {0.05f, 0.1f, 0.05f});
    }
    return box;
}

// Overwrites the layer of the whole subtree, so children that need a layer of their own must be
// added after this runs.
void SetLayerBelow(kiln::GameObject& root, int layer) {
    root.SetLayer(layer);
    for (kiln::Transform* child : root.transform().children()) {
        SetLayerBelow(child->gameObject(), layer);
    }
}

// A candle's flame over its wick: two crossed sprites that read from any side, flickering, hidden until the
// candle is lit. The holder sizes the 128-texel frames to a flame of about three centimetres, leaving the
// flickering object at unit scale for its own stretch.
void AddCandleFlame(kiln::Engine& engine, kiln::GameObject& candle, Equipment& equipment,
                    const kiln::Bounds& box) {
    constexpr float kFlameHeight = 0.03f;
    kiln::GameObject& holder = engine.CreateObject("FlameHolder");
    holder.transform().SetParent(&candle.transform(), false);
    // Sets the holder 10.5 mm above the top of the box (0.03 * 0.35), over its middle. If the
    // sprite's pivot is its centre, the 30 mm flame then dips 4.5 mm into the candle's top.
    holder.transform().SetLocalPosition({box.center.x, box.max().y + kFlameHeight * 0.35f, box.center.z});
    kiln::GameObject& object = engine.CreateObject("Flame");
    object.transform().SetParent(&holder.transform(), false);
    auto& flame = object.AddComponent<Flame>();
    auto* resources = engine.FindService<kiln::Resources>();
    const std::array<const char*, 2> frames = {"equipment/flame_0", "equipment/flame_1"};
    // Pointers to the component's two fields, so the loop can fill flame1 and flame2 by index.
    const std::array<kiln::Ref<kiln::SpriteRenderer>*, 2> sprites = {&flame.flame1, &flame.flame2};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        kiln::GameObject& part = engine.CreateObject(i == 0 ? "Flame1" : "Flame2");
        part.transform().SetParent(&object.transform(), false);
        part.transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        auto& renderer = part.AddComponent<kiln::SpriteRenderer>();
        const kiln::Ref<kiln::Sprite> sprite =
            resources == nullptr ? nullptr : resources->Load<kiln::Sprite>(frames[i]);
        if (sprite) {
            renderer.SetSprite(sprite);
            const float texels = sprite->rect().height;
            // Scale is wanted height over the sprite's natural height. At 100 pixels per unit, 128
            // texels stand 1.28 units high, and 0.03 * 100 / 128 = 0.0234 brings that to 0.03. The
            // last frame loaded sets the scale for both, so the frames need equal height and
            // density.
            holder.transform().SetLocalScale(glm::vec3(kFlameHeight * sprite->pixelsPerUnit() / texels));
        }
        *sprites[i] = renderer;
        // These are sprite renderers made after the mesh renderers were collected, so they must
        // add themselves to the item's list.
        equipment.renderers.emplace_back(renderer);
    }
    equipment.flame = flame;
    holder.SetActive(false);
}

kiln::GameObject& BuildEquipment(kiln::Engine& engine, const EquipmentTemplate& item) {
    kiln::GameObject& root = BuildModel(engine, item.name, item.model);
    SetLayerBelow(root, GameLayers::kEquipment);
    root.SetTag("Equipment");
    auto& equipment = root.AddComponent<Equipment>();
    // Set before anything else reads the kind: the clipboard test below and the lookups inside
    // AddKindParts go by this flag.
    equipment.*item.kind = true;
    equipment.mySoundPrefab = engine.GetTemplate(SoundTemplates::kClatter);
    if (equipment.clipboard) {
        // The bottle stands upright before the item's box is measured.
        EquipmentParts::AddClipboardParts(engine, root, equipment);
    }
    // Runs after the clipboard's parts join and before the marker copies exist, so the list holds
    // the item's own meshes, inactive ones included, and no detection silhouettes.
    for (kiln::MeshRenderer* renderer : root.GetComponentsInChildren<kiln::MeshRenderer>(true)) {
        equipment.renderers.emplace_back(*renderer);
    }
    const kiln::Bounds box = BoxAround(root);
    auto& solid = root.AddComponent<kiln::BoxCollider>();
    solid.SetCenter(box.center);
    solid.SetSize(box.size());
    // Just the solid box goes on this list. The sensor's trigger stays off it, so code that
    // switches these colliders off leaves the sensor working.
    equipment.colliders.emplace_back(solid);
    // Until the item is handled it stands still on its spawn point.
    auto& body = root.AddComponent<kiln::Rigidbody>();
    body.SetFrozen(true);
    equipment.rb = body;
    // The sensing volume outlives the solid colliders being switched off while the item is held, and taps
    // pass through it. It carries no tag: only a UV beam may reveal a handprint.
    kiln::GameObject& sensor = engine.CreateObject("Sensor");
    sensor.transform().SetParent(&root.transform(), false);
    sensor.SetLayer(engine.layers().NameToLayer("Ignore Raycast"));
    auto& trigger = sensor.AddComponent<kiln::SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetCenter(box.center);
    // The radius is the longest half-side: a 0.2 x 0.1 x 0.06 box gives 0.1. The sphere reaches
    // the farthest faces, though the box's corners can lie outside it.
    trigger.SetRadius(std::max({box.extents.x, box.extents.y, box.extents.z}));
    if (item.kind == &Equipment::candle) {
        AddCandleFlame(engine, root, equipment, box);
    }
    // A lighter model without a "Flame" child leaves lighterFlame unset, which AddKindParts checks
    // before hiding it.
    if (kiln::Transform* lighterFlame =
            item.kind == &Equipment::lighter ? root.transform().Find("Flame") : nullptr) {
        equipment.lighterFlame = lighterFlame->gameObject();
    }
    // Comes last because it reads the kind flag and lighterFlame, and adds marker and target
    // meshes that must not count in the box or be relayered.
    EquipmentParts::AddKindParts(engine, root, equipment);
    return root;
}

// Media is the component type put on the root. It is added before addParts runs, so that function
// can reach it through the root.
template <class Media>
kiln::GameObject& BuildMediaProp(kiln::Engine& engine, const char* name, const char* path,
                                 void (*addParts)(kiln::Engine&, kiln::GameObject&)) {
    kiln::GameObject& root = BuildModel(engine, name, path);
    root.SetTag("Media");
    // Measured before the label joins the model.
    const kiln::Bounds box = BoxAround(root);
    auto& collider = root.AddComponent<kiln::BoxCollider>();
    collider.SetCenter(box.center);
    collider.SetSize(box.size());
    root.AddComponent<Media>();
    addParts(engine, root);
    // Layered last, unlike the equipment, so the parts added just above land on the desk's layer
    // too.
    SetLayerBelow(root, GameLayers::kToolDesk);
    return root;
}

kiln::GameObject& BuildDesk(kiln::Engine& engine) {
    kiln::GameObject& root = engine.CreateObject("ToolDesk");
    root.SetTag("ToolDesk");
    root.SetLayer(GameLayers::kToolDesk);
    auto& desk = root.AddComponent<ToolDesk>();
    // These literals must match the names in kEquipment exactly, as nothing ties the two together
    // at compile time.
    desk.clipboardPrefab = engine.GetTemplate("Clipboard");
    desk.motionPrefab = engine.GetTemplate("Motion");
    desk.EMFPrefab = engine.GetTemplate("EMF");
    desk.candlePrefab = engine.GetTemplate("Candle");
    desk.lighterPrefab = engine.GetTemplate("Lighter");
    desk.compassPrefab = engine.GetTemplate("Compass");
    desk.dowsingPrefab = engine.GetTemplate("Dowsing");
    desk.bellPrefab = engine.GetTemplate("Bell");
    desk.uvPrefab = engine.GetTemplate("UV");
    desk.cameraPrefab = engine.GetTemplate("LiveCamera");
    desk.photographPrefab = engine.GetTemplate(DeskTemplates::kPhotograph);
    desk.dvdPrefab = engine.GetTemplate(DeskTemplates::kDvd);
    desk.cassettePrefab = engine.GetTemplate(DeskTemplates::kCassette);
    desk.monitorPrefab = engine.GetTemplate(DeskTemplates::kMonitor);
    // Wood and steel under the items: they grip and hardly bounce.
    desk.colliderMaterial = {0.8f, 0.05f};
    return root;
}

}  // namespace

void RegisterDeskTemplates(kiln::Engine& engine) {
    // Puts the shared disc, materials and render targets into the resources first, because
    // equipment builders load them by path.
    EquipmentParts::Register(engine);
    for (const EquipmentTemplate& item : kEquipment) {
        // Capturing the row by reference is sound because kEquipment has static storage and
        // outlives the stored builder.
        engine.RegisterTemplate(item.name, [&item](kiln::Scene& scene) -> kiln::GameObject& {
            return BuildEquipment(scene.engine(), item);
        });
    }
    engine.RegisterTemplate(
        std::string(DeskTemplates::kPhotograph), [](kiln::Scene& scene) -> kiln::GameObject& {
            return BuildMediaProp<PhotoMedia>(scene.engine(), "Photograph", "props/photograph",
                                              MediaPropParts::AddPhotoParts);
        });
    engine.RegisterTemplate(std::string(DeskTemplates::kDvd), [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildMediaProp<VideoMedia>(scene.engine(), "Disc", "props/dvd", MediaPropParts::AddVideoParts);
    });
    engine.RegisterTemplate(
        std::string(DeskTemplates::kCassette), [](kiln::Scene& scene) -> kiln::GameObject& {
            // AddSoundParts takes just the root, so a captureless lambda adapts it to the function
            // pointer BuildMediaProp expects.
            return BuildMediaProp<SoundMedia>(
                scene.engine(), "Cassette", "props/cassette",
                [](kiln::Engine&, kiln::GameObject& root) { MediaPropParts::AddSoundParts(root); });
        });
    engine.RegisterTemplate(
        std::string(DeskTemplates::kMonitor),
        [](kiln::Scene& scene) -> kiln::GameObject& { return BuildDeskMonitor(scene.engine()); });
    // Registered after the templates that BuildDesk asks for, so their names are already known
    // when a desk is built.
    engine.RegisterTemplate(std::string(DeskTemplates::kDesk), [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildDesk(scene.engine());
    });
}

}  // namespace wispdeck
