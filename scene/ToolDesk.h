#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsMaterial.h"

namespace kiln {
class Drawable;
class GameObject;
class Log;
namespace ui {
class AspectRatioFitter;
class RawImage;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class Controller;
struct DeskAppearance;
struct DeskEquipmentSpawns;
struct DeskSpawnData;

// The placed equipment desk. It builds itself from the selected skin of the catalogue when it is created:
// model, evidence holders, equipment spawn points and the live-camera monitor. Each frame it feeds the
// monitor, creates newly bought equipment and hides itself while the player looks away.
class ToolDesk : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    float size = 0;

    kiln::Template clipboardPrefab;
    kiln::Template motionPrefab;
    kiln::Template EMFPrefab;
    kiln::Template candlePrefab;
    kiln::Template lighterPrefab;
    kiln::Template compassPrefab;
    kiln::Template dowsingPrefab;
    kiln::Template bellPrefab;
    kiln::Template uvPrefab;
    kiln::Template cameraPrefab;

    kiln::Ref<kiln::GameObject> clipboard1Spawn;
    kiln::Ref<kiln::GameObject> clipboard2Spawn;
    kiln::Ref<kiln::GameObject> motion1Spawn;
    kiln::Ref<kiln::GameObject> motion2Spawn;
    kiln::Ref<kiln::GameObject> motion3Spawn;
    kiln::Ref<kiln::GameObject> motion4Spawn;
    kiln::Ref<kiln::GameObject> EMFSpawn;
    kiln::Ref<kiln::GameObject> candle1Spawn;
    kiln::Ref<kiln::GameObject> candle2Spawn;
    kiln::Ref<kiln::GameObject> candle3Spawn;
    kiln::Ref<kiln::GameObject> lighterSpawn;
    kiln::Ref<kiln::GameObject> compassSpawn;
    kiln::Ref<kiln::GameObject> dowsingSpawn;
    kiln::Ref<kiln::GameObject> bellSpawn;
    kiln::Ref<kiln::GameObject> uv1Spawn;
    kiln::Ref<kiln::GameObject> uv2Spawn;
    kiln::Ref<kiln::GameObject> camera1Spawn;
    kiln::Ref<kiln::GameObject> camera2Spawn;
    kiln::Ref<kiln::GameObject> camera3Spawn;
    kiln::Ref<kiln::GameObject> camera4Spawn;

    bool clipboard1Spawned = false;
    bool clipboard2Spawned = false;
    bool motion1Spawned = false;
    bool motion2Spawned = false;
    bool motion3Spawned = false;
    bool motion4Spawned = false;
    bool EMFSpawned = false;
    bool candlesSpawned = false;
    bool compassSpawned = false;
    bool dowsingSpawned = false;
    bool bellSpawned = false;
    bool uv1Spawned = false;
    bool uv2Spawned = false;
    bool camera1Spawned = false;
    bool camera2Spawned = false;
    bool camera3Spawned = false;
    bool camera4Spawned = false;

    kiln::Ref<kiln::GameObject> evidence1Holder;
    kiln::Ref<kiln::GameObject> evidence2Holder;
    kiln::Ref<kiln::GameObject> evidence3Holder;
    kiln::Ref<kiln::GameObject> evidence4Holder;
    kiln::Ref<kiln::GameObject> evidence5Holder;
    kiln::Template photographPrefab;
    kiln::Template dvdPrefab;
    kiln::Template cassettePrefab;
    std::vector<kiln::Ref<kiln::GameObject>> evidences;
    int prevShopAmt = 0;

    kiln::Ref<kiln::ui::RawImage> cameraImage;
    kiln::Ref<kiln::ui::RawImage> renderImage;
    kiln::Ref<kiln::ui::RawImage> detectionImage;
    kiln::Ref<kiln::ui::AspectRatioFitter> cameraFitter;
    kiln::Ref<kiln::ui::AspectRatioFitter> renderFitter;
    kiln::Ref<kiln::ui::AspectRatioFitter> detectionFitter;
    int currentCameraViewing = 0;
    kiln::Ref<kiln::ui::Text> cameraLabel;
    kiln::Ref<kiln::GameObject> prevButton;
    kiln::Ref<kiln::GameObject> nextButton;

    glm::vec3 locationStartPosition{0};
    float locationStartLat = 0;
    float locationStartLon = 0;
    std::vector<kiln::Ref<kiln::Drawable>> renderers;
    std::vector<kiln::Ref<kiln::GameObject>> _generatedDeskObjects;
    kiln::Template monitorPrefab;
    kiln::PhysicsMaterial colliderMaterial;

    void Awake() override;
    void Update() override;

    // Builds the desk from the catalogue's skin `skinId`; a skin that cannot be had leaves the desk bare.
    void LoadDeskSkin(const std::string& skinId);
    // Rebuilds the desk's evidence props from the save's desk list, which was replaced or changed.
    void UpdateEvidence();
    // Creates the bought equipment this desk has not created yet.
    void SpawnEquipment();
    // Steps the monitor through the placed live cameras, wrapping at both ends.
    void ChangeCamera(int amount);
    void CreateAnchor();
    void RemoveAnchor();

    // A catalogue path ("Assets/Resources/" + resource path + extension) as a resource path.
    static std::string ToResourcesPath(std::string_view assetPath, kiln::Log& log);

    // How many times the props were rebuilt, so callers' tests can tell.
    int evidenceRebuilds() const { return evidenceRebuilds_; }

private:
    int evidenceRebuilds_ = 0;

    void ClearGeneratedDeskObjects();
    void BuildDeskModel(const DeskAppearance& appearance);
    kiln::GameObject& CreateSpawnHolder(const std::string& name, const DeskSpawnData& pose);
    void BuildEquipmentSpawnTransforms(const DeskEquipmentSpawns& spawns);
    kiln::GameObject* CreateEquipmentSpawn(const std::string& name, const DeskSpawnData& pose);
    void SpawnMonitor(const DeskSpawnData& pose);
    void AddRigidbody();

    void ShowMonitor(bool viewing);
    void ShowParts(bool viewing);
    void AdjustToFloor();
};

}  // namespace wispdeck
