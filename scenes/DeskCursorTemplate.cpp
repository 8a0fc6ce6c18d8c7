/*
 * Builds the cursor that shows where the desk will stand: eight outline pieces, an arrow, a filled
 * square and a floating status line, all under one root. A short-lived builder makes two meshes
 * and two materials, passes them to the cursor component and shares them among the pieces. The
 * cursor receives each drawable by its position, along with the colours for allowed and disallowed
 * spots.
 */
#include "scenes/DeskCursorTemplate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scene/ToolDeskCursor.h"

namespace wispdeck {

namespace {

// The model's own footprint: half extents of the outline before a skin sizes it.
constexpr float kHalf = 0.3f;
// Above the floor, so the corner rays of the flatness test start clear of the surface they look for.
constexpr float kLift = 0.04f;
// Above the floor, so the fill does not flicker against it, and below the outline's 0.04, so the
// outline stays on top.
constexpr float kPlaneLift = 0.01f;
constexpr float kPlaneMeshSize = 10;

// The position is relative to the cursor's root. The size is used directly as the local scale of
// the shared box mesh.
struct Piece {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
};

constexpr glm::vec3 kCorner{0.1f, 0.015f, 0.1f};
// Long along x for the front and back edges; kAlong is the same bar with x and z swapped for the
// sides. A corner covers 0.25 to 0.35 and a middle bar ends at 0.08, which leaves gaps of 0.17 in
// the outline.
constexpr glm::vec3 kAcross{0.16f, 0.015f, 0.03f};
constexpr glm::vec3 kAlong{0.03f, 0.015f, 0.16f};

class CursorBuilder {
public:
    // Each asset is passed to the cursor through Own, because the builder is gone once the cursor
    // is built while the pieces go on using them. The cursor is needed only here, so it is not
    // kept as a member.
    CursorBuilder(kiln::Engine& engine, kiln::GameObject& root, ToolDeskCursor& cursor)
        : engine_(engine), root_(root) {
        box_ = engine.CreateAsset<kiln::Mesh>(engine);
        kiln::MeshBuilder::Box(*box_);
        cursor.Own(box_);
        square_ = engine.CreateAsset<kiln::Mesh>(engine);
        kiln::MeshBuilder::Plane(*square_, {kPlaneMeshSize, kPlaneMeshSize}, 1);
        cursor.Own(square_);
        outline_ = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::FlatColor);
        cursor.Own(outline_);
        fill_ = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
        // Needed for the plane colours, whose alpha is 0.25; an opaque fill would hide the floor
        // under the cursor.
        fill_->SetBlendMode(kiln::BlendMode::Transparent);
        fill_->SetTwoSided(true);
        cursor.Own(fill_);
    }

    kiln::Ref<kiln::Drawable> Box(const Piece& piece) {
        kiln::GameObject& object = engine_.CreateObject(piece.name);
        object.transform().SetParent(&root_.transform(), false);
        object.transform().SetLocalPosition(piece.at);
        object.transform().SetLocalScale(piece.size);
        auto& renderer = object.AddComponent<kiln::MeshRenderer>();
        renderer.SetMesh(box_);
        // The outline and arrow pieces share this one material, so a colour set on it shows on all
        // of them at once.
        renderer.SetSharedMaterial(outline_);
        renderer.SetCastShadows(false);
        return renderer;
    }

    kiln::Ref<kiln::Drawable> Plane() {
        kiln::GameObject& object = engine_.CreateObject("Plane");
        object.transform().SetParent(&root_.transform(), false);
        object.transform().SetLocalPosition({0, kPlaneLift, 0});
        // 2 * 0.3 / 10 = 0.06, which shrinks the mesh of edge 10 to 0.6, the distance between the
        // centres of opposite corner pieces.
        const float scale = 2 * kHalf / kPlaneMeshSize;
        object.transform().SetLocalScale({scale, 1, scale});
        auto& renderer = object.AddComponent<kiln::MeshRenderer>();
        renderer.SetMesh(square_);
        renderer.SetSharedMaterial(fill_);
        renderer.SetCastShadows(false);
        renderer.SetReceiveShadows(false);
        return renderer;
    }

    // The status line stands behind the outline, turned to the player whom the cursor faces.
    kiln::Ref<kiln::ui::Text> Label() {
        kiln::GameObject& board = engine_.CreateUiObject("Label");
        board.transform().SetParent(&root_.transform(), false);
        auto& canvas = board.AddComponent<kiln::ui::Canvas>();
        canvas.SetRenderMode(kiln::ui::RenderMode::WorldSpace);
        // A cast to a reference throws std::bad_cast if the transform is of another kind, so the
        // board has to come from CreateUiObject.
        auto& rect = dynamic_cast<kiln::RectTransform&>(board.transform());
        rect.SetSizeDelta({800, 120});
        rect.SetLocalPosition({0, 0.3f, -kHalf});
        rect.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        // Turns layout units into scene units: the 800 by 120 board becomes 0.8 wide and 0.12
        // high. A large board scaled down lets the text use a font size of 72.
        rect.SetLocalScale({0.001f, 0.001f, 0.001f});
        kiln::GameObject& line = engine_.CreateUiObject("TrackingInfo");
        line.transform().SetParent(&board.transform(), false);
        auto& lineRect = dynamic_cast<kiln::RectTransform&>(line.transform());
        // Anchors at opposite corners with a size delta of zero stretch the line over the whole
        // board, so resizing the board resizes the text area too.
        lineRect.SetAnchors({0, 0}, {1, 1});
        lineRect.SetSizeDelta({0, 0});
        auto& text = line.AddComponent<kiln::ui::Text>();
        text.SetFontSize(72);
        text.SetAlignment(kiln::TextAnchor::MiddleCenter);
        // Taps go through it to the floor: a tap on the label must place the desk.
        text.SetRaycastTarget(false);
        return text;
    }

private:
    // Plain references: the engine and root must outlive the builder, which holds as it is a local
    // of BuildDeskCursor.
    kiln::Engine& engine_;
    kiln::GameObject& root_;
    kiln::Ref<kiln::Mesh> box_;
    kiln::Ref<kiln::Mesh> square_;
    kiln::Ref<kiln::Material> outline_;
    kiln::Ref<kiln::Material> fill_;
};

}  // namespace

kiln::GameObject& BuildDeskCursor(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& root = engine.CreateObject("DeskCursor");
    auto& cursor = root.AddComponent<ToolDeskCursor>();
    CursorBuilder build(engine, root, cursor);
    // T pieces lie at positive z and B pieces at negative z, L at negative x and R at positive x.
    // The cursor gets each one by that name, so a swapped position would put the wrong piece in
    // its field.
    cursor.TL = build.Box({"TL", {-kHalf, kLift, kHalf}, kCorner});
    cursor.T = build.Box({"T", {0, kLift, kHalf}, kAcross});
    cursor.TR = build.Box({"TR", {kHalf, kLift, kHalf}, kCorner});
    cursor.L = build.Box({"L", {-kHalf, kLift, 0}, kAlong});
    cursor.R = build.Box({"R", {kHalf, kLift, 0}, kAlong});
    cursor.BL = build.Box({"BL", {-kHalf, kLift, -kHalf}, kCorner});
    cursor.B = build.Box({"B", {0, kLift, -kHalf}, kAcross});
    cursor.BR = build.Box({"BR", {kHalf, kLift, -kHalf}, kCorner});
    // An arrow in the middle pointing at the player: the side the desk's front will face.
    cursor.myRender1 = build.Box({"Arrow", {0, kLift, 0.04f}, {0.04f, 0.015f, 0.14f}});
    // The shaft runs from z = -0.03 to 0.11 and the head from 0.10 to 0.14, so they overlap by
    // 0.01 and read as one arrow pointing to positive z.
    cursor.myRender2 = build.Box({"ArrowHead", {0, kLift, 0.12f}, {0.12f, 0.015f, 0.04f}});
    cursor.plane = build.Plane();
    cursor.trackingInfo = build.Label();
    // The mesh's real edge length, without which a scale for a wanted width cannot be worked out;
    // it must match the size the square was built with.
    cursor.planeMeshSize = kPlaneMeshSize;
    cursor.allowedColor = {0.3f, 1, 0.45f, 1};
    cursor.disallowedColor = {1, 0.3f, 0.25f, 1};
    // The same red, green and blue as the outline's colours with alpha 0.25, so the fill tints the
    // floor. The builder gives neither material a colour; the cursor holds both pairs.
    cursor.allowedColorPlane = {0.3f, 1, 0.45f, 0.25f};
    cursor.disallowedColorPlane = {1, 0.3f, 0.25f, 0.25f};
    return root;
}

}  // namespace wispdeck
