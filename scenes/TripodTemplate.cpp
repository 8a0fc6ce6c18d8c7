#include "scenes/TripodTemplate.h"

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "scene/Tripod.h"
#include "scenes/GameLayers.h"

namespace wispdeck {

namespace {

constexpr const char* kLegMesh = "tripod/leg";
constexpr const char* kHeadMesh = "tripod/head";
constexpr const char* kMetal = "tripod/metal";

// In leg units: a leg is one unit long at scale 1, hanging from its top.
constexpr float kLegRadius = 0.05f;
// In metres: the plate the item stands on, its top at the item's own origin.
constexpr float kHeadRadius = 0.035f;
constexpr float kHeadHeight = 0.012f;
// The legs stand a third of a turn apart; until the stand first finds the floor they take the pose of a
// floor one metre down.
constexpr std::array<float, 3> kLegYaws = {0, 120, 240};
constexpr float kRestLean = -20;
constexpr float kRestLength = 5;

void RegisterArt(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    kiln::Ref<kiln::Mesh> leg = engine.CreateAsset<kiln::Mesh>(engine);
    kiln::MeshBuilder::Cylinder(*leg, kLegRadius, 1, 8);
    resources->Register(kLegMesh, leg);
    kiln::Ref<kiln::Mesh> head = engine.CreateAsset<kiln::Mesh>(engine);
    kiln::MeshBuilder::Cylinder(*head, kHeadRadius, kHeadHeight, 16);
    resources->Register(kHeadMesh, head);
    kiln::Ref<kiln::Material> metal = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Lit);
    metal->SetColor({0.16f, 0.17f, 0.19f, 1});
    resources->Register(kMetal, metal);
}

kiln::GameObject& Part(kiln::Engine& engine, kiln::Transform& parent, std::string name, glm::vec3 position) {
    kiln::GameObject& part = engine.CreateObject(std::move(name));
    part.SetLayer(GameLayers::kEquipment);
    part.transform().SetParent(&parent, false);
    part.transform().SetLocalPosition(position);
    return part;
}

// A renderer of the registered art on `part`; none without the art.
void Shape(kiln::Engine& engine, kiln::GameObject& part, const char* mesh, Tripod& stand) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    auto& renderer = part.AddComponent<kiln::MeshRenderer>();
    renderer.SetMesh(resources->Load<kiln::Mesh>(mesh));
    renderer.SetSharedMaterial(resources->Load<kiln::Material>(kMetal));
    stand.renderers.emplace_back(renderer);
}

kiln::GameObject& BuildTripod(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& root = engine.CreateObject(std::string(TripodTemplates::kObjectName));
    root.SetLayer(GameLayers::kEquipment);
    auto& stand = root.AddComponent<Tripod>();
    kiln::GameObject& head = Part(engine, root.transform(), "Head", {0, -kHeadHeight / 2, 0});
    Shape(engine, head, kHeadMesh, stand);
    kiln::GameObject& legs = Part(engine, root.transform(), "Legs", {0, -kHeadHeight, 0});
    legs.transform().SetLocalScale(glm::vec3(TripodTemplates::kLegUnit));
    std::array<kiln::Ref<kiln::Transform>*, 3> slots = {&stand.leg1, &stand.leg2, &stand.leg3};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Pivoted at its top: the leg's object sits where the legs meet, its length hangs down its -y, and
        // a negative pitch swings the foot out along the leg's +z.
        kiln::GameObject& leg = Part(engine, legs.transform(), "Leg" + std::to_string(i + 1), {0, 0, 0});
        leg.transform().SetLocalEulerAngles({kRestLean, kLegYaws[i], 0});
        leg.transform().SetLocalScale({1, kRestLength, 1});
        Shape(engine, Part(engine, leg.transform(), "LegMesh", {0, -0.5f, 0}), kLegMesh, stand);
        *slots[i] = leg.transform();
    }
    return root;
}

}  // namespace

void RegisterTripodTemplate(kiln::Engine& engine) {
    RegisterArt(engine);
    engine.RegisterTemplate(std::string(TripodTemplates::kTripod), BuildTripod);
}

}  // namespace wispdeck
