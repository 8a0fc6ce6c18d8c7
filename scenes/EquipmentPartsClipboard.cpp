#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/TextMesh.h"
#include "scene/Equipment.h"
#include "scenes/EquipmentParts.h"
#include "scenes/GameLayers.h"

namespace wispdeck::EquipmentParts {

namespace {

// The bottle stands upright at this tilt and lies poured at -5; its yaw stays.
constexpr glm::vec3 kUpright{-90, 30, 0};
// The bottle's mouth in its own frame, as the model draws it lying along +z.
constexpr glm::vec3 kMouth{0, 0.022f, 0.066f};
// Where the writing starts on the page, near the bottle's end of it, and its slant.
constexpr glm::vec3 kWritingAt{0.005f, 0.0085f, -0.1f};
constexpr float kWritingSlant = -7;
constexpr kiln::Color kInk{0.07f, 0.08f, 0.22f, 1};

kiln::GameObject& Child(kiln::Engine& engine, kiln::Transform& parent, std::string name) {
    kiln::GameObject& child = engine.CreateObject(std::move(name));
    child.transform().SetParent(&parent, false);
    child.SetLayer(GameLayers::kEquipment);
    return child;
}

kiln::ParticleSystem& Spill(kiln::Engine& engine, kiln::Transform& bottle) {
    kiln::GameObject& object = Child(engine, bottle, "InkSpill");
    object.transform().SetLocalPosition(kMouth);
    auto& spill = object.AddComponent<kiln::ParticleSystem>();
    spill.playOnAwake = false;
    spill.loop = true;
    spill.rate = 70;
    spill.startLifetime = 0.45f;
    spill.startSpeed = 0.4f;
    spill.startSize = 0.007f;
    spill.endSizeScale = 0.6f;
    spill.startColor = kInk;
    spill.endColor = {kInk.r, kInk.g, kInk.b, 0.6f};
    spill.gravityModifier = 1;
    spill.coneAngle = 12;
    spill.maxParticles = 64;
    if (auto* resources = engine.FindService<kiln::Resources>()) {
        spill.SetSharedMaterial(resources->Load<kiln::Material>(kInkDrop));
    }
    spill.Stop();
    return spill;
}

// The page's text lies face up, its lines running across the board and its tops toward the clip; the
// parent's z scale unrolls it from the bottle's end of the page.
kiln::TextMesh& Writing(kiln::Engine& engine, kiln::GameObject& root) {
    kiln::GameObject& holder = Child(engine, root.transform(), "Writing");
    holder.transform().SetLocalPosition(kWritingAt);
    holder.transform().SetLocalEulerAngles({0, kWritingSlant, 0});
    holder.transform().SetLocalScale({1, 1, 0});
    kiln::GameObject& object = Child(engine, holder.transform(), "Ink");
    object.transform().SetLocalRotation(kiln::QuaternionFromEuler({90, 0, 0}));
    auto& text = object.AddComponent<kiln::TextMesh>();
    text.SetFontStyle(kiln::FontStyle::Bold);
    text.SetFontSize(64);
    text.SetCharacterSize(0.06f);
    text.SetAnchor(kiln::TextAnchor::LowerCenter);
    text.SetAlignment(kiln::TextAlignment::Center);
    text.SetColor(kInk);
    return text;
}

}  // namespace

void AddClipboardParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    kiln::Transform* bottle = root.transform().Find("InkBottle");
    if (bottle != nullptr) {
        // The ink tips with its bottle.
        if (kiln::Transform* contents = root.transform().Find("InkContents")) {
            contents->SetParent(bottle, false);
            contents->SetLocalPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
            equipment.inkContents = contents->gameObject();
        }
        bottle->SetLocalEulerAngles(kUpright);
        equipment.inkBottle = bottle->gameObject();
        kiln::ParticleSystem& spill = Spill(engine, *bottle);
        equipment.inkSpill = spill;
        equipment.renderers.emplace_back(spill);
    }
    kiln::TextMesh& writing = Writing(engine, root);
    equipment.inkWriting = writing;
    equipment.renderers.emplace_back(writing);
}

}  // namespace wispdeck::EquipmentParts
