#pragma once

#include <string_view>

namespace kiln {
class Engine;
class GameObject;
class MeshRenderer;
}  // namespace kiln

namespace wispdeck {

class Equipment;

// What each equipment template carries beyond its model, collider and body: the parts its kind moves,
// lights, sounds and shows, and the flat key-colour markers the detection camera sees. Every builder
// expects the item's root unturned at the origin, its model built, its renderers and solid collider set.
namespace EquipmentParts {

// Resource paths of the shared parts made once per Engine.
inline constexpr std::string_view kDisc = "equipment/parts/disc";
inline constexpr std::string_view kTargetFace = "equipment/parts/target_face";
inline constexpr std::string_view kTargetRing = "equipment/parts/target_ring";
inline constexpr std::string_view kInkDrop = "equipment/parts/ink_drop";
inline constexpr std::string_view kInkText = "equipment/parts/ink_text";
inline constexpr std::string_view kViewTarget = "equipment/parts/livecamera_view";
inline constexpr std::string_view kDetectionTarget = "equipment/parts/livecamera_detection";

// The live camera's pictures, in pixels: big enough for the desk monitor's picture to read, small enough
// for two renders a frame with every camera mounted.
inline constexpr int kViewWidth = 320;
inline constexpr int kViewHeight = 240;
inline constexpr int kDetectionWidth = 160;
inline constexpr int kDetectionHeight = 120;

// Makes the shared meshes, materials and sizing targets once and registers them with the resources.
void Register(kiln::Engine& engine);

// The parts that come and go with the item's state (the UV beam, the lighter's flame) belong neither to its
// body nor to its silhouette: the solid box and the markers leave them out.
bool InSilhouette(const kiln::MeshRenderer& renderer);

// The evidence kind a capture should see in the item's lit marker; empty for the kinds that show none.
std::string_view LitKind(const Equipment& equipment);

// The kind's parts (but the clipboard's, added before its box is measured), its icon, its extra pull
// while free and both markers, wired into `equipment`.
void AddKindParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment);

void AddMarkers(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment);
void AddClipboardParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment);
void AddLiveCameraParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment);

}  // namespace EquipmentParts

}  // namespace wispdeck
