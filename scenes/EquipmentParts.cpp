#include "scenes/EquipmentParts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "scene/Equipment.h"
#include "scenes/GameLayers.h"
#include "scenes/KeyColors.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck::EquipmentParts {

namespace {

// A lit marker stands a little proud of the item so that a reading item knocked over still reads as its
// kind: the thrown marker inside it shows only once the reading has faded.
constexpr float kLitMargin = 0.002f;

template <class T>
kiln::Ref<T> Shared(kiln::Engine& engine, std::string_view path) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources == nullptr ? nullptr : resources->Load<T>(path);
}

kiln::GameObject& Child(kiln::Engine& engine, kiln::GameObject& parent, std::string name, int layer) {
    kiln::GameObject& child = engine.CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    child.SetLayer(layer);
    return child;
}

kiln::MeshRenderer* RendererOf(kiln::GameObject& root, std::string_view part) {
    kiln::Transform* found = root.transform().Find(part);
    return found == nullptr ? nullptr : found->GetComponent<kiln::MeshRenderer>();
}

kiln::Ref<kiln::GameObject> PartObject(kiln::GameObject& root, std::string_view part) {
    kiln::Transform* found = root.transform().Find(part);
    return found == nullptr ? nullptr : kiln::Ref<kiln::GameObject>(found->gameObject());
}

// A flat-colour copy of every mesh of the item under one inactive holder on the detection layer, so the
// detection camera sees the item's own shape in the kind's key colour. Each copy can stand `margin`
// metres proud of its part on every side, about the part's own middle.
kiln::Ref<kiln::GameObject> Silhouette(kiln::Engine& engine, kiln::GameObject& root,
                                       const std::vector<kiln::MeshRenderer*>& parts, std::string name,
                                       std::string_view kind, float margin) {
    kiln::GameObject& holder = Child(engine, root, std::move(name), GameLayers::kDetection);
    const kiln::Ref<kiln::Material> key = KeyColors::Material(engine, kind);
    for (kiln::MeshRenderer* part : parts) {
        kiln::GameObject& copy = Child(engine, holder, part->gameObject().name(), GameLayers::kDetection);
        // The root stands unturned at the origin while its template is built: world poses are its own.
        const kiln::Transform& from = part->transform();
        const glm::vec3 scale = from.lossyScale();
        glm::vec3 grow(1);
        glm::vec3 middle(0);
        if (const kiln::Ref<kiln::Mesh> mesh = part->mesh(); mesh && margin > 0) {
            middle = mesh->bounds().center;
            const glm::vec3 half = glm::abs(mesh->bounds().extents * scale);
            for (int axis = 0; axis < 3; ++axis) {
                grow[axis] = half[axis] > 0 ? (half[axis] + margin) / half[axis] : 1;
            }
        }
        copy.transform().SetLocalPositionAndRotation(
            from.position() + from.rotation() * (scale * (glm::vec3(1) - grow) * middle), from.rotation());
        copy.transform().SetLocalScale(scale * grow);
        auto& drawn = copy.AddComponent<kiln::MeshRenderer>();
        drawn.SetMesh(part->mesh());
        drawn.SetSharedMaterials(std::vector<kiln::Ref<kiln::Material>>(
            std::max<std::size_t>(part->sharedMaterials().size(), 1), key));
    }
    holder.SetActive(false);
    return holder;
}

kiln::Ref<kiln::Material> UnlitColor(kiln::Engine& engine, kiln::Color color) {
    kiln::Ref<kiln::Material> material = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
    material->SetColor(color);
    material->SetTwoSided(true);
    return material;
}

// A round drop with a soft rim, white, tinted by the particles' colour.
kiln::Ref<kiln::Texture2D> DropTexture(kiln::Engine& engine) {
    constexpr int kSize = 16;
    kiln::Ref<kiln::Texture2D> texture = engine.CreateAsset<kiln::Texture2D>(engine, kSize, kSize);
    std::vector<kiln::Color> pixels;
    pixels.reserve(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p((x + 0.5f) / kSize - 0.5f, (y + 0.5f) / kSize - 0.5f);
            const float alpha = std::clamp((0.5f - glm::length(p) * 1.1f) * 6, 0.0f, 1.0f);
            pixels.push_back({1, 1, 1, alpha});
        }
    }
    texture->SetPixels(pixels);
    texture->SetWrapMode(kiln::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

kiln::Ref<kiln::AudioSource> Speaker(kiln::GameObject& root, kiln::Engine& engine, std::string_view sound,
                                     bool loop) {
    auto& source = root.AddComponent<kiln::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    source.SetClip(LoadInterfaceClip(engine, sound));
    return source;
}

void AddEmfParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    const std::array<std::pair<kiln::Ref<kiln::Drawable> Equipment::*, kiln::Color Equipment::*>, 5> lights =
        {{
            {&Equipment::emf1Render, &Equipment::emf1Color},
            {&Equipment::emf2Render, &Equipment::emf2Color},
            {&Equipment::emf3Render, &Equipment::emf3Color},
            {&Equipment::emf4Render, &Equipment::emf4Color},
            {&Equipment::emf5Render, &Equipment::emf5Color},
        }};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        kiln::MeshRenderer* light = RendererOf(root, "Light" + std::to_string(i + 1));
        if (light == nullptr) {
            continue;
        }
        equipment.*lights[i].first = *light;
        if (const kiln::Ref<kiln::Material> lit = light->sharedMaterial()) {
            equipment.*lights[i].second = lit->color();
        }
    }
    equipment.myAudio = Speaker(root, engine, SoundTemplates::kEmfBeep, true);
}

// The motion sensor's practice target: a small round board floating over the sensor, white with a red
// ring and bull, spun by the tutorial; a capture sees it as motion.
void AddDigitalTarget(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    constexpr float kHeight = 0.17f;
    constexpr float kSize = 0.09f;
    constexpr float kThickness = 0.004f;
    kiln::GameObject& target = Child(engine, root, "DigitalTarget", GameLayers::kEquipment);
    target.transform().SetLocalPosition({0, kHeight, 0});
    const kiln::Ref<kiln::Mesh> disc = Shared<kiln::Mesh>(engine, kDisc);
    struct Layer {
        const char* name;
        std::string_view material;
        float size;
        float lift;
        int layer;
    };
    const std::array<Layer, 4> layers = {{
        {"Face", kTargetFace, kSize, 0, GameLayers::kEquipment},
        {"Ring", kTargetRing, kSize * 0.7f, kThickness, GameLayers::kEquipment},
        {"Bull", kTargetFace, kSize * 0.4f, kThickness * 2, GameLayers::kEquipment},
        {"Detection", "", kSize, 0, GameLayers::kDetection},
    }};
    for (const Layer& layer : layers) {
        kiln::GameObject& part = Child(engine, target, layer.name, layer.layer);
        // The disc's axis turned to face both ways along z, each layer a little thicker than the last so
        // both sides show the rings.
        part.transform().SetLocalRotation(kiln::QuaternionFromEuler({90, 0, 0}));
        part.transform().SetLocalScale({layer.size, (kThickness + layer.lift) * 0.5f, layer.size});
        auto& drawn = part.AddComponent<kiln::MeshRenderer>();
        drawn.SetMesh(disc);
        drawn.SetSharedMaterial(layer.layer == GameLayers::kDetection
                                    ? KeyColors::Material(engine, "motion")
                                    : Shared<kiln::Material>(engine, layer.material));
        if (layer.layer != GameLayers::kDetection) {
            equipment.renderers.emplace_back(drawn);
        }
    }
    target.SetActive(false);
    equipment.tutorialDigitalTarget = target;
}

// The beam's volume is the hull of the cone it draws, so it reaches exactly what it lights; it takes no
// taps, and a handprint knows it by its tag.
void AddUvBeam(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    const kiln::Ref<kiln::GameObject> beam = PartObject(root, "Beam");
    const kiln::MeshRenderer* cone = beam ? beam->GetComponent<kiln::MeshRenderer>() : nullptr;
    if (cone == nullptr || !cone->mesh()) {
        return;
    }
    kiln::GameObject& volume = Child(engine, *beam, "BeamVolume", kiln::LayerTable::kIgnoreRaycast);
    volume.SetTag("Equipment");
    auto& trigger = volume.AddComponent<kiln::MeshCollider>();
    trigger.SetConvex(true);
    trigger.SetTrigger(true);
    trigger.SetMesh(cone->mesh()->vertices(), cone->mesh()->triangles());
    beam->SetActive(false);
    equipment.uvBeam = beam;
}

struct KindIcon {
    bool Equipment::*kind;
    const char* icon;
    // Compact, heavy items drop briskly; the clipboard, the rods and the frozen motion sensor do not.
    bool gravity;
    const char* litKind;
};
constexpr std::array<KindIcon, 10> kKinds = {{
    {&Equipment::clipboard, "shop/icon_clipboard", false, "clipboard"},
    {&Equipment::motion, "shop/icon_motionsensor", false, "motion"},
    {&Equipment::emf, "shop/icon_emf", true, "emf"},
    {&Equipment::candle, "shop/icon_candles", true, "candle"},
    {&Equipment::lighter, "equipment/icon_lighter", true, ""},
    {&Equipment::compass, "shop/icon_compass", true, "compass"},
    {&Equipment::dowsing, "shop/icon_dowsingrod", false, "dowsing"},
    {&Equipment::bell, "shop/icon_bell", true, ""},
    {&Equipment::uv, "shop/icon_uv", true, ""},
    {&Equipment::liveCamera, "shop/icon_livecamera", true, ""},
}};

const KindIcon* KindOf(const Equipment& equipment) {
    for (const KindIcon& kind : kKinds) {
        if (equipment.*kind.kind) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

bool InSilhouette(const kiln::MeshRenderer& renderer) {
    const std::string& name = renderer.gameObject().name();
    return name != "Beam" && name != "Flame";
}

void Register(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    resources->Register(std::string(kDisc), kiln::MeshBuilder::Create(engine, kiln::PrimitiveType::Cylinder));
    resources->Register(std::string(kTargetFace), UnlitColor(engine, {0.96f, 0.97f, 1, 1}));
    resources->Register(std::string(kTargetRing), UnlitColor(engine, {0.9f, 0.16f, 0.2f, 1}));
    kiln::Ref<kiln::Material> drop = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
    drop->SetBlendMode(kiln::BlendMode::Transparent);
    drop->SetMainTexture(DropTexture(engine));
    resources->Register(std::string(kInkDrop), drop);
    // The pictures' sizes live in these targets until the item makes its own of the same size.
    resources->Register(std::string(kViewTarget),
                        engine.CreateAsset<kiln::RenderTexture>(engine, kViewWidth, kViewHeight, 32));
    resources->Register(std::string(kDetectionTarget), engine.CreateAsset<kiln::RenderTexture>(
                                                           engine, kDetectionWidth, kDetectionHeight, 32));
}

std::string_view LitKind(const Equipment& equipment) {
    const KindIcon* kind = KindOf(equipment);
    return kind == nullptr ? std::string_view() : std::string_view(kind->litKind);
}

void AddMarkers(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    std::vector<kiln::MeshRenderer*> parts;
    for (kiln::MeshRenderer* renderer : root.GetComponentsInChildren<kiln::MeshRenderer>(true)) {
        if (InSilhouette(*renderer)) {
            parts.push_back(renderer);
        }
    }
    equipment.toolThrown = Silhouette(engine, root, parts, "Thrown", "thrown", 0);
    const std::string_view lit = LitKind(equipment);
    if (!lit.empty()) {
        equipment.toolLit = Silhouette(engine, root, parts, "Lit", lit, kLitMargin);
    }
}

void AddKindParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    if (const KindIcon* kind = KindOf(equipment)) {
        equipment.equipmentIcon = Shared<kiln::Sprite>(engine, kind->icon);
        equipment.gravity = kind->gravity;
    }
    // The markers copy the model as it stands, before the parts below add their own meshes.
    AddMarkers(engine, root, equipment);
    if (equipment.emf) {
        AddEmfParts(engine, root, equipment);
    }
    if (equipment.bell) {
        equipment.myAudio = Speaker(root, engine, SoundTemplates::kBellRing, false);
    }
    if (equipment.dowsing) {
        equipment.dowsingRod1 = PartObject(root, "Rod1");
        equipment.dowsingRod2 = PartObject(root, "Rod2");
    }
    if (equipment.compass) {
        if (kiln::Transform* needle = root.transform().Find("Needle")) {
            equipment.compassNeedle = *needle;
        }
    }
    if (equipment.motion) {
        AddDigitalTarget(engine, root, equipment);
    }
    if (equipment.uv) {
        AddUvBeam(engine, root, equipment);
    }
    if (equipment.lighter && equipment.lighterFlame) {
        equipment.lighterFlame->SetActive(false);
    }
    if (equipment.liveCamera) {
        AddLiveCameraParts(engine, root, equipment);
    }
}

}  // namespace wispdeck::EquipmentParts
