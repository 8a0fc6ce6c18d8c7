#include "scenes/MediaPropParts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "evidence/PhotoMedia.h"
#include "evidence/SoundMedia.h"
#include "evidence/VideoMedia.h"

namespace wispdeck::MediaPropParts {

namespace {

// Ink on the label paper, small enough for five lines on the disc's strip.
constexpr kiln::Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
constexpr int kFontSize = 64;
constexpr float kCharacterSize = 0.007f;
// Just above the paper, so the ink never fights it for depth.
constexpr float kInkLift = 0.0003f;

// The first renderer below `root` drawing a material whose name holds `part`.
kiln::MeshRenderer* RendererWith(kiln::GameObject& root, const std::string& part) {
    for (kiln::MeshRenderer* renderer : root.GetComponentsInChildren<kiln::MeshRenderer>(true)) {
        for (const kiln::Ref<kiln::Material>& material : renderer->sharedMaterials()) {
            if (material && material->name().find(part) != std::string::npos) {
                return renderer;
            }
        }
    }
    return nullptr;
}

// The box of the submesh drawn with the "Label" material, in the renderer's own frame.
std::optional<kiln::Bounds> LabelBox(const kiln::MeshRenderer& renderer) {
    const kiln::Ref<kiln::Mesh> mesh = renderer.mesh();
    if (!mesh) {
        return std::nullopt;
    }
    const auto& materials = renderer.sharedMaterials();
    for (std::size_t i = 0; i < materials.size() && static_cast<int>(i) < mesh->subMeshCount(); ++i) {
        if (!materials[i] || materials[i]->name() != "Label") {
            continue;
        }
        std::optional<kiln::Bounds> box;
        for (const std::uint32_t index : mesh->GetTriangles(static_cast<int>(i))) {
            if (index >= mesh->vertices().size()) {
                continue;
            }
            const glm::vec3 point = mesh->vertices()[index];
            if (!box) {
                box = kiln::Bounds{point, glm::vec3(0)};
            }
            box->Encapsulate(point);
        }
        return box;
    }
    return std::nullopt;
}

// The label's text lies face up in the middle of the paper; without a label surface there is no label.
kiln::Ref<kiln::TextMesh> AddLabel(kiln::Engine& engine, kiln::MeshRenderer* renderer) {
    const std::optional<kiln::Bounds> box = renderer == nullptr ? std::nullopt : LabelBox(*renderer);
    if (!box) {
        return nullptr;
    }
    kiln::GameObject& object = engine.CreateObject("LabelText");
    object.transform().SetParent(&renderer->transform(), false);
    object.transform().SetLocalPosition({box->center.x, box->max().y + kInkLift, box->center.z});
    object.transform().SetLocalRotation(kiln::QuaternionFromEuler({90, 0, 0}));
    auto& text = object.AddComponent<kiln::TextMesh>();
    text.SetFontSize(kFontSize);
    text.SetCharacterSize(kCharacterSize);
    text.SetAnchor(kiln::TextAnchor::MiddleCenter);
    text.SetAlignment(kiln::TextAlignment::Center);
    text.SetColor(kInk);
    return text;
}

}  // namespace

void AddPhotoParts(kiln::Engine& engine, kiln::GameObject& root) {
    auto* media = root.GetComponent<PhotoMedia>();
    kiln::MeshRenderer* renderer = RendererWith(root, "Photo");
    if (media == nullptr) {
        return;
    }
    media->myRenderer = renderer;
    media->paperText = AddLabel(engine, renderer);
}

void AddVideoParts(kiln::Engine& engine, kiln::GameObject& root) {
    auto* media = root.GetComponent<VideoMedia>();
    kiln::MeshRenderer* renderer = RendererWith(root, "Shot");
    if (media == nullptr) {
        return;
    }
    media->myRenderer = renderer;
    media->paperText = AddLabel(engine, renderer);
}

void AddSoundParts(kiln::GameObject& root) {
    if (auto* media = root.GetComponent<SoundMedia>()) {
        media->myRenderer = root.GetComponentInChildren<kiln::MeshRenderer>(true);
    }
}

}  // namespace wispdeck::MediaPropParts
