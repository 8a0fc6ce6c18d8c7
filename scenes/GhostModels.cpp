#include "scenes/GhostModels.h"

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "scene/GhostEntityAnimator.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostMaterials.h"

namespace wispdeck::GhostModels {

namespace {

// RegisterMeshes stores the primitives under these paths and Shape loads them back, so all figures
// share three meshes and differ only in scale and placing.
constexpr std::string_view kSphere = "ghost/mesh/sphere";
constexpr std::string_view kCapsule = "ghost/mesh/capsule";
constexpr std::string_view kBox = "ghost/mesh/box";

// The measures of one figure, in metres; the rig's bones sit at the joints they name.
struct Figure {
    // Also the key of the skin pair: Register and BuildFigure both pass it to GhostMaterials.
    std::string_view name;
    kiln::Color tint;
    bool tall = false;
    // Also the height of the hips above the root, so longer legs lift the whole upper body and the
    // feet still end at the floor.
    float legLength = 0.8f;
    float legThickness = 0.13f;
    float hipWidth = 0.22f;
    glm::vec3 torso{0.38f, 0.62f, 0.24f};
    // Tilts the hips bone and with it torso and arms; the head is turned back by the same angle.
    float torsoLean = 0;  // degrees forward
    glm::vec3 head{0.24f, 0.3f, 0.26f};
    float neck = 0.05f;
    float shoulderWidth = 0.46f;
    float armLength = 0.6f;
    float armThickness = 0.09f;
    float armSpread = 6;  // degrees out from the body
    glm::vec3 hand{0.09f, 0.12f, 0.07f};
    glm::vec3 foot{0.11f, 0.07f, 0.24f};
};

// A slight, pale-blue figure of ordinary height.
const Figure kDrifter{.name = "drifter", .tint = {0.86f, 0.94f, 1.0f, 1}};

// Broad, hunched and short-legged, with a heavy round head and long hanging arms, in a dusky violet.
const Figure kHollow{.name = "hollow",
                     .tint = {0.84f, 0.72f, 1.0f, 1},
                     .legLength = 0.58f,
                     .legThickness = 0.16f,
                     .hipWidth = 0.3f,
                     .torso = {0.58f, 0.6f, 0.4f},
                     .torsoLean = 22,
                     .head = {0.36f, 0.34f, 0.36f},
                     .neck = 0.02f,
                     .shoulderWidth = 0.66f,
                     .armLength = 0.72f,
                     .armThickness = 0.12f,
                     .armSpread = 10,
                     .hand = {0.13f, 0.15f, 0.1f},
                     .foot = {0.14f, 0.08f, 0.26f}};

// Gaunt and very tall, a long narrow skull and spindly limbs, grey-green; it stoops under low ceilings.
const Figure kStalker{.name = "stalker",
                      .tint = {0.8f, 1.0f, 0.84f, 1},
                      .tall = true,
                      .legLength = 1.12f,
                      .legThickness = 0.1f,
                      .hipWidth = 0.2f,
                      .torso = {0.3f, 0.82f, 0.18f},
                      .torsoLean = 4,
                      .head = {0.18f, 0.42f, 0.22f},
                      .neck = 0.12f,
                      .shoulderWidth = 0.42f,
                      .armLength = 0.92f,
                      .armThickness = 0.07f,
                      .armSpread = 4,
                      .hand = {0.08f, 0.2f, 0.05f},
                      .foot = {0.09f, 0.06f, 0.28f}};

// One shape of the figure: its lit skin and, on its own child, its key-coloured stand-in.
struct Piece {
    std::string_view mesh;
    // Relative to the bone, whose origin is the joint, so a limb's shape is offset by half its
    // length.
    glm::vec3 position;
    glm::vec3 scale;
    std::string_view part;
    glm::vec3 euler{0, 0, 0};
};

// Holds references to the engine and to the animator whose lists it fills, so it must not outlive
// either; BuildFigure keeps it as a local.
class Builder {
public:
    Builder(kiln::Engine& engine, GhostEntityAnimator& look) : engine_(engine), look_(look) {}

    // A bone is a bare joint without a mesh. It sets no scale, since a scaled bone would stretch
    // all that hangs below it; sizes belong on the shape nodes, which have no children.
    kiln::GameObject& Bone(std::string name, kiln::Transform& parent, glm::vec3 position,
                           glm::vec3 euler = {0, 0, 0}) {
        kiln::GameObject& bone = engine_.CreateObject(std::move(name));
        bone.SetLayer(GameLayers::kGhostEntity);
        bone.transform().SetParent(&parent, false);
        bone.transform().SetLocalPosition(position);
        bone.transform().SetLocalRotation(kiln::QuaternionFromEuler(euler));
        return bone;
    }

    void Add(kiln::GameObject& bone, const Piece& piece) {
        look_.skinRends.emplace_back(Shape(bone, piece, GameLayers::kGhostEntity, "Skin"));
        kiln::MeshRenderer& proxy = Shape(bone, piece, GameLayers::kDetection, "Detection");
        Group(piece.part).emplace_back(proxy);
    }

private:
    kiln::MeshRenderer& Shape(kiln::GameObject& bone, const Piece& piece, int layer, std::string_view kind) {
        // Named after bone and kind, as in "LeftHandSkin" and "LeftHandDetection".
        kiln::GameObject& shape = engine_.CreateObject(bone.name() + std::string(kind));
        shape.SetLayer(layer);
        shape.transform().SetParent(&bone.transform(), false);
        shape.transform().SetLocalPosition(piece.position);
        shape.transform().SetLocalRotation(kiln::QuaternionFromEuler(piece.euler));
        shape.transform().SetLocalScale(piece.scale);
        kiln::MeshRenderer& renderer = shape.AddComponent<kiln::MeshRenderer>();
        // Without the Resources service the renderer is still made and listed, only with no mesh
        // set.
        if (auto* resources = engine_.FindService<kiln::Resources>()) {
            renderer.SetMesh(resources->Load<kiln::Mesh>(piece.mesh));
        }
        return renderer;
    }

    // Returns the animator's own list by reference, so that Add appends to it directly. Anything
    // that is not head, hand or foot counts as body, including a misspelt part.
    std::vector<kiln::Ref<kiln::MeshRenderer>>& Group(std::string_view part) {
        if (part == GhostMaterials::kHead) {
            return look_.headRends;
        }
        if (part == GhostMaterials::kHand) {
            return look_.handRends;
        }
        if (part == GhostMaterials::kFoot) {
            return look_.footRends;
        }
        return look_.bodyRends;
    }

    kiln::Engine& engine_;
    GhostEntityAnimator& look_;
};

// Builds arm, hand, leg and foot of one side. The x offsets are multiplied by side, so the left
// limbs lie at negative x and the right ones mirror them.
void Limb(Builder& b, kiln::GameObject& root, kiln::GameObject& hips, const Figure& f, bool left) {
    const float side = left ? -1.0f : 1.0f;
    const std::string prefix = left ? "Left" : "Right";
    // Arms hang from the shoulders, under the hips so a crouch lowers them with the body.
    kiln::GameObject& arm =
        b.Bone(prefix + "Arm", hips.transform(), {side * f.shoulderWidth / 2, f.torso.y * 0.88f, 0},
               {0, 0, -side * f.armSpread});
    // The capsule hangs from the shoulder: its centre lies half an arm down and its y scale is
    // half the length, as suits a capsule mesh two units tall. An arm of 0.6 m gets a centre at
    // -0.3 and a y scale of 0.3.
    b.Add(arm, {kCapsule,
                {0, -f.armLength / 2, 0},
                {f.armThickness, f.armLength / 2, f.armThickness},
                GhostMaterials::kBody});
    // The hand's joint sits at the end of the arm and is its child, so it swings along. The sphere
    // is lowered by half its height to begin at the wrist.
    kiln::GameObject& hand = b.Bone(prefix + "Hand", arm.transform(), {0, -f.armLength, 0});
    b.Add(hand, {kSphere, {0, -f.hand.y / 2, 0}, f.hand, GhostMaterials::kHand});
    // Legs hang from the root, so the feet stay on the floor while the hips drop.
    kiln::GameObject& leg = b.Bone(prefix + "Leg", root.transform(), {side * f.hipWidth / 2, f.legLength, 0});
    // Same scheme as the arm, from the hip joint at legLength down to the floor.
    b.Add(leg, {kCapsule,
                {0, -f.legLength / 2, 0},
                {f.legThickness, f.legLength / 2, f.legThickness},
                GhostMaterials::kBody});
    // One leg length below the hip joint, which is y = 0 of the root while the leg stands
    // straight.
    kiln::GameObject& foot = b.Bone(prefix + "Foot", leg.transform(), {0, -f.legLength, 0});
    // Raised by half its height so that the sole rests on the floor, and pushed forward to leave a
    // short heel: a foot 0.24 m long has its centre at 0.072 and reaches from -0.048 to 0.192.
    b.Add(foot, {kBox, {0, f.foot.y / 2, f.foot.z * 0.3f}, f.foot, GhostMaterials::kFoot});
}

// Stacks the figure from the floor up: legs, torso, neck, head. The drifter comes to 0.8 + 0.62 +
// 0.05 + 0.3 = 1.77 m, the stalker to 2.48 m before its slight lean.
kiln::GameObject& BuildFigure(kiln::Engine& engine, const Figure& f) {
    kiln::GameObject& root = engine.CreateObject("GhostModel " + std::string(f.name));
    root.SetLayer(GameLayers::kGhostEntity);
    GhostEntityAnimator& look = root.AddComponent<GhostEntityAnimator>();
    Builder b(engine, look);
    // The legs hang from the root and not from here, so the lean bends the upper body only.
    kiln::GameObject& hips = b.Bone("Hips", root.transform(), {0, f.legLength, 0}, {f.torsoLean, 0, 0});
    b.Add(hips,
          {kCapsule, {0, f.torso.y / 2, 0}, {f.torso.x, f.torso.y / 2, f.torso.z}, GhostMaterials::kBody});
    // Undoes the lean so that the face stays level: the hollow's 22 degrees at the hips meet -22
    // at the neck.
    kiln::GameObject& head =
        b.Bone("Head", hips.transform(), {0, f.torso.y + f.neck, 0}, {-f.torsoLean, 0, 0});
    b.Add(head, {kSphere, {0, f.head.y / 2, 0.02f}, f.head, GhostMaterials::kHead});
    Limb(b, root, hips, f, true);
    Limb(b, root, hips, f, false);

    // The last argument chooses the still material, which goes into the field with the static
    // prefix. These calls read from Resources, so the materials must be registered before a figure
    // is built.
    look.skinMat = GhostMaterials::Skin(engine, f.name, false);
    look.staticSkinMat = GhostMaterials::Skin(engine, f.name, true);
    look.headMat = GhostMaterials::Part(engine, GhostMaterials::kHead, false);
    look.staticHeadMat = GhostMaterials::Part(engine, GhostMaterials::kHead, true);
    look.bodyMat = GhostMaterials::Part(engine, GhostMaterials::kBody, false);
    look.staticBodyMat = GhostMaterials::Part(engine, GhostMaterials::kBody, true);
    look.handMat = GhostMaterials::Part(engine, GhostMaterials::kHand, false);
    look.staticHandMat = GhostMaterials::Part(engine, GhostMaterials::kHand, true);
    look.footMat = GhostMaterials::Part(engine, GhostMaterials::kFoot, false);
    look.staticFootMat = GhostMaterials::Part(engine, GhostMaterials::kFoot, true);
    look.tall = f.tall;
    kiln::Animator& animator = root.AddComponent<kiln::Animator>();
    animator.SetRig(kiln::ProceduralRig{});
    look.myAnimator = animator;
    return root;
}

void RegisterMeshes(kiln::Engine& engine, kiln::Resources& resources) {
    const std::pair<std::string_view, kiln::PrimitiveType> meshes[] = {
        {kSphere, kiln::PrimitiveType::Sphere},
        {kCapsule, kiln::PrimitiveType::Capsule},
        {kBox, kiln::PrimitiveType::Box},
    };
    for (const auto& [path, type] : meshes) {
        resources.Register(std::string(path), kiln::MeshBuilder::Create(engine, type));
    }
}

}  // namespace

// The order counts: RegisterSkin needs the noise that GhostMaterials::Register makes. Without a
// Resources service the templates are still registered, but their figures have neither meshes nor
// materials.
void Register(kiln::Engine& engine) {
    if (auto* resources = engine.FindService<kiln::Resources>()) {
        RegisterMeshes(engine, *resources);
    }
    GhostMaterials::Register(engine);
    // Paired with kModels by index. The assertion checks only the number of entries, so a new or
    // moved model has to take the same place in both lists.
    const Figure* figures[] = {&kDrifter, &kHollow, &kStalker};
    static_assert(std::size(figures) == kModels.size());
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        const Figure& figure = *figures[i];
        GhostMaterials::RegisterSkin(engine, figure.name, figure.tint);
        // The lambda outlives the loop, which is fine because the reference it captures leads to
        // one of the constant figures at namespace scope, not to a local.
        engine.RegisterTemplate(std::string(kModels[i]), [&figure](kiln::Scene& scene) -> kiln::GameObject& {
            return BuildFigure(scene.engine(), figure);
        });
    }
}

}  // namespace wispdeck::GhostModels
