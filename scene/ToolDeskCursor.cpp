/*
 * Shows where a desk would stand and whether it may be placed there. Awake records the border and
 * plane as first laid out, which later resizing starts from. Each Update resizes them when the
 * save names another desk, then tests the placement and paints the result, in that order, so the
 * floor is probed under the new outline. The test leaves its answer in valid and its reason in the
 * status text. Assets handed over through Own are destroyed with the component.
 */
#include "scene/ToolDeskCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/io/JsonDocument.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

constexpr kiln::Color kRed{1, 0, 0, 1};
constexpr kiln::Color kGreen{0, 1, 0, 1};
// A corner whose floor lies this much deeper than another's stands over a step, not a floor.
constexpr float kFlatness = 0.5f;

// Which way a piece moves when the outline grows: pieces off the centre line move outwards on that axis.
float Side(float base, float shift) {
    // Within 0.001 of the centre line counts as on it, so tiny offsets in the layout do not push a
    // middle piece sideways.
    if (base > 0.001f) {
        return shift;
    }
    if (base < -0.001f) {
        return -shift;
    }
    return 0;
}

}  // namespace

void ToolDeskCursor::Awake() {
    if (kiln::GameObject* manager = engine().Find("GameManager")) {
        saveManager = manager->GetComponent<SaveManager>();
    }
    // baseBorderPos is matched to this list by index, and must be filled before the first
    // ApplyDeskSize moves the pieces.
    borders = {TL, T, TR, L, R, BL, B, BR};
    for (std::size_t i = 0; i < borders.size(); ++i) {
        if (borders[i]) {
            baseBorderPos[i] = borders[i]->transform().localPosition();
        }
    }
    if (TL) {
        const glm::vec3 corner = TL->transform().localPosition();
        baseHalf = {std::abs(corner.x), std::abs(corner.z)};
    }
    if (plane) {
        basePlaneScale = plane->transform().localScale();
    }
}

void ToolDeskCursor::Update() {
    if (saveManager && appliedDeskId != saveManager->gameData.skins.desk) {
        ApplyDeskSize(saveManager->gameData.skins.desk);
    }
    ValidPlacement();
    const kiln::Color outline = valid ? allowedColor : disallowedColor;
    Paint(myRender1.get(), outline);
    Paint(myRender2.get(), outline);
    for (const kiln::Ref<kiln::Drawable>& piece : borders) {
        Paint(piece.get(), outline);
    }
    Paint(plane.get(), valid ? allowedColorPlane : disallowedColorPlane);
}

void ToolDeskCursor::OnDestroy() {
    for (kiln::Ref<kiln::Asset>& asset : owned_) {
        if (asset) {
            engine().Destroy(*asset);
        }
    }
    owned_.clear();
}

void ToolDeskCursor::Own(kiln::Ref<kiln::Asset> asset) {
    owned_.push_back(std::move(asset));
}

void ToolDeskCursor::Paint(kiln::Drawable* renderer, kiln::Color color) {
    // Casting a null pointer gives null, so this one test covers an empty reference and a drawable
    // that is not a mesh.
    auto* mesh = dynamic_cast<kiln::MeshRenderer*>(renderer);
    if (mesh == nullptr) {
        return;
    }
    if (kiln::Ref<kiln::Material> material = mesh->material()) {
        material->SetColor(color);
    }
}

std::optional<glm::vec2> ToolDeskCursor::GetDeskSpaceSize(const std::string& deskId) {
    const std::string text = saveManager ? saveManager->shopCatalogJson : std::string();
    std::string error;
    const std::optional<kiln::OrderedJson> catalogue = kiln::ParseJsonDocument(text, &error);
    try {
        if (!catalogue) {
            throw std::runtime_error(error);
        }
        const kiln::OrderedJson& skins = catalogue->at("skin");
        if (!skins.is_array()) {
            throw std::runtime_error("\"skin\" is not an array");
        }
        for (const kiln::OrderedJson& entry : skins) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
                entry["id"].get<std::string>() != deskId) {
                continue;
            }
            if (!entry.contains("appearance") || !entry["appearance"].contains("spaceSize")) {
                return std::nullopt;
            }
            const kiln::OrderedJson& space = entry["appearance"]["spaceSize"];
            // get<float> accepts any number and throws on anything else.
            return glm::vec2(space.at("x").get<float>(), space.at("z").get<float>());
        }
    } catch (const std::exception& failure) {
        log().Warning(std::string("Couldn't read spaceSize: ") + failure.what());
    }
    return std::nullopt;
}

void ToolDeskCursor::ApplyDeskSize(const std::string& deskId) {
    // Noted before the lookup, so a desk without a readable size is looked up once and not every
    // frame; the outline then keeps its present shape.
    appliedDeskId = deskId;
    const std::optional<glm::vec2> size = GetDeskSpaceSize(deskId);
    if (!size) {
        return;
    }
    // How far each side moves out from the recorded layout. Corners end at size plus padding from
    // the centre: with a corner at -0.5, size 0.8 and padding 0.1, the shift is 0.4 and the corner
    // lands at -0.9. A negative shift draws the outline in.
    const float a = size->x + padding.x - baseHalf.x;
    const float b = size->y + padding.y - baseHalf.y;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        if (!borders[i]) {
            continue;
        }
        const glm::vec3 base = baseBorderPos[i];
        borders[i]->transform().SetLocalPosition(
            {base.x + Side(base.x, a), base.y, base.z + Side(base.z, b)});
    }
    if (!plane) {
        return;
    }
    // Half the plane's width grows by the same shift, then is doubled and turned back into a
    // scale. With planeMeshSize 10, scale 0.1 and shift 0.4 that is 0.9, 1.8 and 0.18. The 0.01
    // minimum keeps a strong shrink from giving a zero or negative size.
    const float w = std::max(a + basePlaneScale.x * planeMeshSize / 2, 0.01f) * 2;
    const float depthBase = planeDepthIsScaleY ? basePlaneScale.y : basePlaneScale.z;
    const float d = std::max(b + planeMeshSize * depthBase / 2, 0.01f) * 2;
    if (planeDepthIsScaleY) {
        plane->transform().SetLocalScale({w / planeMeshSize, d / planeMeshSize, basePlaneScale.z});
    } else {
        plane->transform().SetLocalScale({w / planeMeshSize, basePlaneScale.y, d / planeMeshSize});
    }
}

void ToolDeskCursor::ValidPlacement() {
    const auto* session = engine().FindService<kiln::ArSession>();
    if (session == nullptr || !session->tracking()) {
        const kiln::NotTrackingReason reason =
            session != nullptr ? session->notTrackingReason() : kiln::NotTrackingReason::Unsupported;
        valid = false;
        Report(false, "Invalid: " + std::string(kiln::NotTrackingReasonName(reason)));
        return;
    }
    // The floor is tested only when the setting asks for it; without a save manager, tracking
    // alone is enough.
    if (saveManager && saveManager->settingData.deskPlacementVerify && !FloorIsFlat()) {
        valid = false;
        Report(false, "Invalid: Floor not flat");
        return;
    }
    valid = true;
    Report(true, "Tap to place");
}

bool ToolDeskCursor::FloorIsFlat() {
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (physics == nullptr) {
        return false;
    }
    float nearest = std::numeric_limits<float>::infinity();
    float farthest = -std::numeric_limits<float>::infinity();
    for (const kiln::Ref<kiln::Drawable>& corner : {TL, TR, BL, BR}) {
        if (!corner) {
            return false;
        }
        kiln::RaycastHit hit;
        if (!physics->Raycast(corner->transform().position(), {0, -1, 0}, kiln::PhysicsWorld::kUnlimited,
                              std::nullopt, &hit)) {
            // A corner with nothing below it makes the whole floor count as not flat.
            return false;
        }
        nearest = std::min(nearest, hit.distance);
        farthest = std::max(farthest, hit.distance);
    }
    // Distances of 1.2, 1.3, 1.25 and 1.6 differ by 0.4 and pass; 1.75 in place of 1.6 gives 0.55
    // and fails.
    return farthest - nearest < kFlatness;
}

void ToolDeskCursor::Report(bool ok, const std::string& text) {
    if (!trackingInfo) {
        return;
    }
    trackingInfo->SetText(text);
    trackingInfo->SetColor(ok ? kGreen : kRed);
}

}  // namespace wispdeck
