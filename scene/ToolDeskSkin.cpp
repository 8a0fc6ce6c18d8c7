// How the desk builds itself from a catalogue skin.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "scene/Controller.h"
#include "scene/DeskSkinLibrary.h"
#include "scene/ToolDesk.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

// ToResourcesPath strips this from catalogue paths. The trailing slash belongs to it, so what
// remains starts at the first folder below.
constexpr std::string_view kResourcesPrefix = "Assets/Resources/";

// The spawn points in the order the desk makes them, each with its pose in the skin and its field here.
struct SpawnPoint {
    // Becomes the name of the created object.
    const char* name;
    // A pointer to member: it picks the pose out of whichever DeskEquipmentSpawns the chosen skin
    // supplies, so the table itself holds no skin data.
    DeskSpawnData DeskEquipmentSpawns::*pose;
    // The ToolDesk field that receives the created object.
    kiln::Ref<kiln::GameObject> ToolDesk::*point;
};
// The array size must equal the number of rows. Extra rows fail to compile, but missing ones would
// be filled with null names and null member pointers, which BuildEquipmentSpawnTransforms would
// then use. A new spawn point needs a row here, a pose in DeskEquipmentSpawns and a field in
// ToolDesk.
const std::array<SpawnPoint, 20> kSpawnPoints = {{
    {"Clipboard1Spawn", &DeskEquipmentSpawns::clipboard_1, &ToolDesk::clipboard1Spawn},
    {"Clipboard2Spawn", &DeskEquipmentSpawns::clipboard_2, &ToolDesk::clipboard2Spawn},
    {"Motion1Spawn", &DeskEquipmentSpawns::motion_1, &ToolDesk::motion1Spawn},
    {"Motion2Spawn", &DeskEquipmentSpawns::motion_2, &ToolDesk::motion2Spawn},
    {"Motion3Spawn", &DeskEquipmentSpawns::motion_3, &ToolDesk::motion3Spawn},
    {"Motion4Spawn", &DeskEquipmentSpawns::motion_4, &ToolDesk::motion4Spawn},
    {"EMFSpawn", &DeskEquipmentSpawns::emf, &ToolDesk::EMFSpawn},
    {"Candle1Spawn", &DeskEquipmentSpawns::candle_1, &ToolDesk::candle1Spawn},
    {"Candle2Spawn", &DeskEquipmentSpawns::candle_2, &ToolDesk::candle2Spawn},
    {"Candle3Spawn", &DeskEquipmentSpawns::candle_3, &ToolDesk::candle3Spawn},
    {"LighterSpawn", &DeskEquipmentSpawns::lighter, &ToolDesk::lighterSpawn},
    {"CompassSpawn", &DeskEquipmentSpawns::compass, &ToolDesk::compassSpawn},
    {"DowsingSpawn", &DeskEquipmentSpawns::dowsing, &ToolDesk::dowsingSpawn},
    {"BellSpawn", &DeskEquipmentSpawns::bell, &ToolDesk::bellSpawn},
    {"UV1Spawn", &DeskEquipmentSpawns::uv_1, &ToolDesk::uv1Spawn},
    {"UV2Spawn", &DeskEquipmentSpawns::uv_2, &ToolDesk::uv2Spawn},
    {"Camera1Spawn", &DeskEquipmentSpawns::camera_1, &ToolDesk::camera1Spawn},
    {"Camera2Spawn", &DeskEquipmentSpawns::camera_2, &ToolDesk::camera2Spawn},
    {"Camera3Spawn", &DeskEquipmentSpawns::camera_3, &ToolDesk::camera3Spawn},
    {"Camera4Spawn", &DeskEquipmentSpawns::camera_4, &ToolDesk::camera4Spawn},
}};

// Same scheme as SpawnPoint, except that the pose is a member of the skin record itself and not of
// its equipment_spawns.
struct Holder {
    const char* name;
    DeskSpawnData DeskSkinData::*pose;
    kiln::Ref<kiln::GameObject> ToolDesk::*holder;
};
// Walked by LoadDeskSkin directly. As with kSpawnPoints, the size has to match the rows.
const std::array<Holder, 5> kHolders = {{
    {"Evidence1Holder", &DeskSkinData::evidence_1_spawn, &ToolDesk::evidence1Holder},
    {"Evidence2Holder", &DeskSkinData::evidence_2_spawn, &ToolDesk::evidence2Holder},
    {"Evidence3Holder", &DeskSkinData::evidence_3_spawn, &ToolDesk::evidence3Holder},
    {"Evidence4Holder", &DeskSkinData::evidence_4_spawn, &ToolDesk::evidence4Holder},
    {"Evidence5Holder", &DeskSkinData::evidence_5_spawn, &ToolDesk::evidence5Holder},
}};

// Points at the string inside the SaveManager rather than a copy, so the result is good only while
// that object lives and its catalogue is not replaced. An absent hub, an absent SaveManager and an
// empty catalogue all give null, and the caller handles them as one case.
const std::string* CatalogOf(const Controller* hub) {
    if (hub == nullptr) {
        return nullptr;
    }
    const SaveManager* save = hub->saveScript.get();
    if (save == nullptr || save->shopCatalogJson.empty()) {
        return nullptr;
    }
    return &save->shopCatalogJson;
}

}  // namespace

// Checks everything that can reject the request before touching the desk: catalogue present,
// catalogue parsed with at least one skin, id known. A failure there logs and returns with the
// current desk still standing. After that the old objects are cleared and the new ones built, and
// a missing model or monitor template costs only that piece.
void ToolDesk::LoadDeskSkin(const std::string& skinId) {
    const std::string* catalog = CatalogOf(controlScript.get());
    if (catalog == nullptr) {
        log().Error("ToolDesk.LoadDeskSkin: skinJson is not assigned in the Inspector.");
        return;
    }
    const std::optional<DeskSkinLibrary> library = DeskSkinLibrary::Parse(*catalog);
    if (!library || library->skin.empty()) {
        log().Error("ToolDesk.LoadDeskSkin: Could not parse any skin entries from JSON.");
        return;
    }
    const DeskSkinData* skin = library->Find(skinId);
    if (skin == nullptr) {
        log().Error("ToolDesk.LoadDeskSkin: No skin with id '" + skinId + "' found.");
        return;
    }
    // The longer side of the footprint: a spaceSize of x 1.2 and z 0.6 gives 1.2. The y part is
    // not used.
    size = std::max(skin->appearance.spaceSize.x, skin->appearance.spaceSize.z);
    // Must come before all the building steps: they append to _generatedDeskObjects and renderers,
    // so clearing later would destroy the new desk.
    ClearGeneratedDeskObjects();
    BuildDeskModel(skin->appearance);
    for (const Holder& holder : kHolders) {
        // Overwrites the reference to the previous skin's holder, which the clearing above has
        // just destroyed.
        this->*holder.holder = CreateSpawnHolder(holder.name, (*skin).*holder.pose);
    }
    BuildEquipmentSpawnTransforms(skin->equipment_spawns);
    SpawnMonitor(skin->monitor_spawn);
    // The body sits on the desk's own object, not on a generated one, so it outlives a change of
    // skin.
    AddRigidbody();
}

// Turns a project path into the form Resources is asked for, without prefix or extension:
// "Assets/Resources/Desks/Oak.fbx" becomes "Desks/Oak". A path lacking the prefix only draws a
// warning and is still used, minus its extension.
std::string ToolDesk::ToResourcesPath(std::string_view assetPath, kiln::Log& log) {
    std::string path(assetPath);
    if (path.starts_with(kResourcesPrefix)) {
        path.erase(0, kResourcesPrefix.size());
    } else {
        log.Warning("ToolDesk: path '" + path + "' does not start with '" + std::string(kResourcesPrefix) +
                    "' and may fail to load.");
    }
    // Cuts from the last dot on, so "Oak.v2.fbx" becomes "Oak.v2". A path with no dot stays as it
    // is.
    if (const std::size_t dot = path.rfind('.'); dot != std::string::npos) {
        path.erase(dot);
    }
    return path;
}

// Undoes what an earlier LoadDeskSkin recorded. On the first load both lists may be empty and
// nothing happens.
void ToolDesk::ClearGeneratedDeskObjects() {
    for (const kiln::Ref<kiln::GameObject>& object : _generatedDeskObjects) {
        // An object may have gone by other means since it was recorded; its reference then yields
        // null and is skipped.
        if (kiln::GameObject* live = object.get()) {
            engine().Destroy(*live);
        }
    }
    _generatedDeskObjects.clear();
    // The list mixes the model's renderers with the monitor's, and both are rebuilt, so it is
    // emptied whole.
    renderers.clear();
}

// Builds one child object per catalogue mesh entry under a common "DeskModel" root. An entry whose
// mesh is not found is logged and skipped, and the remaining entries are still built.
void ToolDesk::BuildDeskModel(const DeskAppearance& appearance) {
    kiln::GameObject& model = engine().CreateObject("DeskModel");
    model.transform().SetParent(&transform(), false);
    // Recorded before anything is loaded, so that even a root left empty by a failed load is
    // removed with the next skin. The parts are not recorded themselves; they hang under this
    // root.
    _generatedDeskObjects.emplace_back(model);
    auto* resources = engine().FindService<kiln::Resources>();
    const std::string path = ToResourcesPath(appearance.model, log());
    // A missing Resources service is treated like an empty result. The check below therefore
    // covers both, and past it resources is known to be non-null.
    const std::vector<kiln::Ref<kiln::Asset>> loaded =
        resources == nullptr ? std::vector<kiln::Ref<kiln::Asset>>{} : resources->LoadAll<kiln::Asset>(path);
    if (loaded.empty()) {
        log().Error("ToolDesk: Nothing found at '" + path +
                    "'. The model must lie in a resources folder, with a JSON path starting with '" +
                    std::string(kResourcesPrefix) + "'.");
        return;
    }
    for (const DeskMeshEntry& entry : appearance.meshes) {
        kiln::Ref<kiln::Mesh> mesh;
        for (const kiln::Ref<kiln::Asset>& asset : loaded) {
            // The loaded assets can be of several kinds. The cast gives null for one that is not a
            // mesh, so a material sharing the mesh's name cannot match. The first mesh with the
            // name wins.
            if (kiln::Ref<kiln::Mesh> candidate = kiln::RefCast<kiln::Mesh>(asset);
                candidate && candidate->name() == entry.mesh) {
                mesh = candidate;
                break;
            }
        }
        if (!mesh) {
            log().Error("ToolDesk: No mesh named '" + entry.mesh + "' found in '" + path + "'.");
            continue;
        }
        // A missing material comes back as the shared fallback, which nothing here may release.
        const std::string materialPath = ToResourcesPath(entry.material, log());
        kiln::Ref<kiln::Material> material = resources->Load<kiln::Material>(materialPath);
        // Only a warning: the part is still built and drawn with the fallback.
        if (material == resources->fallbackMaterial()) {
            log().Warning("ToolDesk: Material not found at '" + materialPath + "'. Using Standard fallback.");
        }
        kiln::GameObject& part = engine().CreateObject(entry.mesh);
        part.transform().SetParent(&model.transform(), false);
        // Scale, rotation and offset go on the shared root and not on the part, so the parts keep
        // their places relative to each other. Each pass writes the same values, so the number of
        // entries makes no difference.
        model.transform().SetLocalScale(glm::vec3(appearance.modelScale));
        model.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        model.transform().SetLocalPosition(appearance.modelOffset.ToVector3());
        auto& renderer = part.AddComponent<kiln::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(material);
        renderers.emplace_back(renderer);
        part.SetTag("ToolDesk");
        part.SetLayer(engine().layers().NameToLayer("ToolDesk"));
        // The catalogue decides per mesh whether it can be hit. Entries without the flag are drawn
        // but get no collider.
        if (entry.collision) {
            auto& collider = part.AddComponent<kiln::MeshCollider>();
            collider.SetConvex(true);
            // The collider takes its shape from the same mesh that is drawn.
            collider.SetMesh(mesh->vertices(), mesh->triangles());
            collider.SetMaterial(colliderMaterial);
        }
    }
}

// Makes an empty object at the given pose relative to the desk. It is recorded here, so callers
// need not do so to have it removed with the skin.
kiln::GameObject& ToolDesk::CreateSpawnHolder(const std::string& name, const DeskSpawnData& pose) {
    kiln::GameObject& holder = engine().CreateObject(name);
    holder.transform().SetParent(&transform(), false);
    holder.transform().SetLocalPositionAndRotation(pose.position.ToVector3(), pose.rotation.ToEuler());
    _generatedDeskObjects.emplace_back(holder);
    return holder;
}

void ToolDesk::BuildEquipmentSpawnTransforms(const DeskEquipmentSpawns& spawns) {
    for (const SpawnPoint& point : kSpawnPoints) {
        kiln::GameObject* spawn = CreateEquipmentSpawn(point.name, spawns.*point.pose);
        // A null result stores an empty reference, so the field would not go on naming the
        // previous skin's spawn point.
        this->*point.point =
            spawn == nullptr ? kiln::Ref<kiln::GameObject>() : kiln::Ref<kiln::GameObject>(*spawn);
    }
}

// The records give every pose a value, so a spawn point is never missing here; the answer may be none for a
// layout that one day leaves poses out.
kiln::GameObject* ToolDesk::CreateEquipmentSpawn(const std::string& name, const DeskSpawnData& pose) {
    return &CreateSpawnHolder(name, pose);
}

// Places the monitor and wires its screens, label and buttons to the desk's fields by child name.
// The names compared below must match the template exactly, capitals and spaces included; a
// renamed child is passed over without a message and its field is not assigned. If two children
// share a name, the later one in the list wins.
void ToolDesk::SpawnMonitor(const DeskSpawnData& pose) {
    // Leaves the rest of the desk usable: holders and spawn points already exist by now.
    if (!monitorPrefab) {
        log().Warning("ToolDesk: monitorPrefab is not assigned — skipping monitor spawn.");
        return;
    }
    kiln::GameObject& monitor = engine().Instantiate(monitorPrefab, transform());
    monitor.transform().SetLocalPositionAndRotation(pose.position.ToVector3(), pose.rotation.ToEuler());
    _generatedDeskObjects.emplace_back(monitor);
    for (kiln::ui::RawImage* image : monitor.GetComponentsInChildren<kiln::ui::RawImage>(true)) {
        const std::string& name = image->gameObject().name();
        // Each picture's fitter sits beside it, as the monitor template makes them.
        auto* fitter = image->gameObject().GetComponent<kiln::ui::AspectRatioFitter>();
        // A picture without a fitter gets an empty reference, since a null pointer cannot be
        // dereferenced to make one.
        const kiln::Ref<kiln::ui::AspectRatioFitter> fit =
            fitter == nullptr ? kiln::Ref<kiln::ui::AspectRatioFitter>()
                              : kiln::Ref<kiln::ui::AspectRatioFitter>(*fitter);
        if (name == "Image") {
            cameraImage = *image;
            cameraFitter = fit;
        } else if (name == "Rendering") {
            renderImage = *image;
            renderFitter = fit;
        } else if (name == "Detection") {
            detectionImage = *image;
            detectionFitter = fit;
        }
    }
    for (kiln::ui::Text* text : monitor.GetComponentsInChildren<kiln::ui::Text>(true)) {
        if (text->gameObject().name() == "Viewing Label") {
            cameraLabel = *text;
        }
    }
    for (kiln::ui::Button* button : monitor.GetComponentsInChildren<kiln::ui::Button>(true)) {
        const std::string& name = button->gameObject().name();
        if (name == "Prev Camera") {
            // Keeps the button's object, not the Button component.
            prevButton = button->gameObject();
        } else if (name == "Next Camera") {
            nextButton = button->gameObject();
        }
    }
    // Adds to the list BuildDeskModel has begun, so afterwards renderers covers both desk and
    // monitor.
    for (kiln::Drawable* drawable : monitor.GetComponentsInChildren<kiln::Drawable>(true)) {
        renderers.emplace_back(*drawable);
    }
}

// Reuses a body that is already there, so loading skin after skin never adds a second one. The
// settings are applied either way.
void ToolDesk::AddRigidbody() {
    auto* body = gameObject().GetComponent<kiln::Rigidbody>();
    if (body == nullptr) {
        body = &gameObject().AddComponent<kiln::Rigidbody>();
    }
    body->SetKinematic(true);
    body->SetInterpolate(true);
    body->SetContinuousCollision(true);
}

}  // namespace wispdeck
