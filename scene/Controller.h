#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "evidence/EvidenceCapture.h"
#include "state/QuestItem.h"

namespace kiln {
class ArMeshManager;
class ArPlaneManager;
class ArPoseDriver;
class ArSession;
class Camera;
class GameObject;
class Gyroscope;
class Light;
struct RaycastHit;
struct Ray;
struct Touch;
namespace ui {
class Dropdown;
}
}  // namespace kiln

namespace wispdeck {

class Equipment;
class GhostEntity;
class GhostInteraction;
class Location;
class MainUI;
class NotificationsOverlay;
class PhotoMediaPlayback;
class SaveManager;
class SoundMediaPlayback;
class ToolDesk;
class ToolDeskCursor;
class VideoMediaPlayback;
class Waypoint;

// The hub of the game scene: starts it, runs its per-frame loop and holds the state its components share.
class Controller : public kiln::Component {
public:
    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<MainUI> mainUI;
    bool toolDeskSpawned = false;
    kiln::Ref<ToolDesk> toolDeskScript;
    bool testMode = false;  // the developer switch of the debug settings screen

    // One of the eight evidence types a bonus can name, each as likely.
    std::string GetRandomEvidenceType();
    // Clears the phenomena a new capture caught from the scene.
    void UndoAllParanormal(const std::vector<EvidenceCapture::FocalEvidence>& evidences);

    // --- scene references and templates ---------------------------------------------------------------
    kiln::Ref<NotificationsOverlay> popupScript;
    kiln::Ref<MainUI> uiScript;
    kiln::Ref<EvidenceCapture> captureScript;
    kiln::Ref<PhotoMediaPlayback> photoPlaybackScript;
    kiln::Ref<VideoMediaPlayback> videoPlaybackScript;
    kiln::Ref<SoundMediaPlayback> soundPlaybackScript;
    kiln::Ref<ToolDeskCursor> toolDeskCursor;
    kiln::Template deskPrefab;
    kiln::Template tripodPrefab;
    kiln::Template ghostPrefab;
    kiln::Template interactionPrefab;
    kiln::Template waypointPrefab;
    kiln::Template waypointGuesserPrefab;
    kiln::Template soundPage;
    kiln::Ref<kiln::GameObject> itemHolder;
    kiln::Ref<kiln::Camera> activeCamera;
    // The AR session is an engine service, which lives as long as the Engine; null when none is installed.
    kiln::ArSession* _session = nullptr;
    kiln::ArSession* sessionScript = nullptr;
    kiln::Ref<kiln::ArMeshManager> meshManager;
    kiln::Ref<kiln::ArMeshManager> meshManagerExtension;
    kiln::Ref<kiln::ArPlaneManager> planeManager;
    kiln::Ref<kiln::ArPoseDriver> poseTrack;
    kiln::Ref<kiln::Light> myLight;
    kiln::Ref<kiln::GameObject> debugMenu;
    kiln::Ref<kiln::ui::Dropdown> dropdown;
    kiln::Ref<kiln::GameObject> topLeft;
    kiln::Ref<kiln::GameObject> topRight;
    kiln::Ref<kiln::GameObject> bottomLeft;
    kiln::Ref<kiln::GameObject> bottomRight;
    kiln::Ref<kiln::GameObject> center;

    // --- shared state ----------------------------------------------------------------------------------
    kiln::Ref<Location> locationScript;
    // True would ask the tutorial question at every start of the scene, and accepting it then would
    // replace the player's progress with the tutorial's state: it is asked only after a policies prompt.
    bool firstTime = false;
    bool placingToolDesk = false;
    std::int64_t timeDeskPlaced = 0;
    float placingBlocked = 0;
    kiln::Ref<Equipment> heldEquipment;
    float pressHold = 0;
    glm::vec2 pressStart{0, 0};
    float accelLowPassSpeed = 8;
    float heldItemRotationSpeed = 4;
    float maxRotationLag = 25;
    float translationSwayAmount = 0.4f;
    float swayDecaySpeed = 3;
    std::vector<kiln::Ref<Equipment>> placedCameras;
    bool canTripod = false;
    std::string tripodFail;
    float tripodDist = 0;
    std::vector<kiln::Ref<Waypoint>> waypoints;
    float distanceBetweenWaypoints = 0;
    float distanceBetweenMasterWaypoints = 0;
    kiln::Ref<Waypoint> prevSpawnedWaypoint;
    float timeTillWaypointGuess = 0;
    kiln::Ref<GhostEntity> ghostScript;
    std::vector<kiln::Ref<GhostInteraction>> ghostAreas;
    float timeTillAreaSpawnAttempt = 10;
    kiln::Ref<GhostInteraction> closestGhostArea;
    std::vector<kiln::Ref<GhostInteraction>> closeGhostAreas;
    glm::vec3 playerFloor{0};
    bool playerViewingToolDesk = true;
    bool revealingHandprint = false;
    // Prints with a UV light inside them; revealingHandprint holds while there is any.
    std::int32_t litHandprints = 0;
    std::int32_t totalLitCandles = 0;
    bool ghostVisionActive = false;
    std::vector<QuestItem> selectQuestItems;
    std::vector<std::string> selectedEvidences;
    std::int32_t currentEvidenceAdd = 0;
    bool deskSelectAllowed = false;
    bool archiveSelectAllowed = false;
    float analysisRewardMultiplier = 1;
    bool requestReview = false;

    // 100 days, 48 hours and 20 hours in game-clock ticks.
    static constexpr std::int64_t kReviewSpacing = 86'400'000'000'000;
    static constexpr std::int64_t kStreakBreak = 1'728'000'000'000;
    static constexpr std::int64_t kDailySpacing = 720'000'000'000;
    // Areas spawn regardless of the graph's size this long after the desk was placed.
    static constexpr std::int64_t kAreaGrace = 1'800'000'000;
    static constexpr float kCloseAreaRange = 20;
    static constexpr float kPlayerFloorReach = 2;

    void Start() override;
    void Update() override;

    // Bound to the tutorial question's buttons.
    void LaunchTutorial();
    void DeclineTutorial();

    // --- waypoint queries ------------------------------------------------------------------------------
    // Distances are straight 3D distances between node positions; results keep the list's order.
    kiln::Ref<Waypoint> GetRandomWaypoint();
    // The nearest node; the first of equally near ones; null for an empty list.
    kiln::Ref<Waypoint> GetClosestWaypoint(glm::vec3 position,
                                           const std::vector<kiln::Ref<Waypoint>>& list) const;
    // The nearest node strictly closer than `range`; the first of equally near ones.
    kiln::Ref<Waypoint> GetClosestWaypointInRange(float range, glm::vec3 position,
                                                  const std::vector<kiln::Ref<Waypoint>>& list) const;
    // The nodes at most `range` away, in list order.
    std::vector<kiln::Ref<Waypoint>> GetWaypointsInRange(float range, glm::vec3 position,
                                                         const std::vector<kiln::Ref<Waypoint>>& list) const;
    // The nodes farther than `range`, in list order.
    std::vector<kiln::Ref<Waypoint>> GetWaypointsOutsideRange(
        float range, glm::vec3 position, const std::vector<kiln::Ref<Waypoint>>& list) const;
    // A random node of those within `range`, never the last of two or more; null when none is in range.
    kiln::Ref<Waypoint> GetRandomWaypointInRange(float range, glm::vec3 position,
                                                 const std::vector<kiln::Ref<Waypoint>>& list);
    // A random node of those beyond `range`, never the last of two or more; any node of the graph when
    // none lies beyond.
    kiln::Ref<Waypoint> GetRandomWaypointOutsideRange(float range, glm::vec3 position,
                                                      const std::vector<kiln::Ref<Waypoint>>& list);
    // The nodes from the one nearest `startingPos` to the one nearest `endingPos`, both included; empty
    // when the end cannot be reached or the list is empty.
    std::vector<kiln::Ref<Waypoint>> GetPathOfWaypoints(glm::vec3 startingPos, glm::vec3 endingPos,
                                                        const std::vector<kiln::Ref<Waypoint>>& list);
    // A new node from `waypointPrefab` at `position`, unrotated, under the last master node within
    // distanceBetweenMasterWaypoints of the camera (a master itself when there is none), its floor found,
    // listed last and taken as the newest. Null, making nothing, when the template makes no Waypoint.
    kiln::Ref<Waypoint> SpawnWaypoint(glm::vec3 position);
    // `playerFloor` := the scanned surface up to 2 m below the hub, when there is one.
    void SetPlayerFloor();
    kiln::Color GetLightColor() const;

    // The live ghost becomes fully visible.
    void AppearGhost();

    // Whether `target` (moved by targetOffset) counts as seen from `viewer`: always when nearer than size,
    // else when no scanned surface lies between them and it is on the viewer's front side (its +z, or its
    // -z when forwardIsPositiveZ is false).
    bool IsObjectInView(const kiln::GameObject& viewer, const kiln::GameObject& target,
                        glm::vec3 targetOffset, bool forwardIsPositiveZ, float size);

    // --- steps the loop delegates; each grows with its own part of the game ------------------------------
    void UpdateDeskCursor();
    // Whether the spot ahead takes a tripod for the held live camera or UV light (canTripod, tripodFail).
    void UpdateTripodCheck();
    // The held item lags the phone's turns and sways with its moves.
    void UpdateHeldItemTransform();
    void TouchBegan(const kiln::Touch& touch);
    void TouchEnded(const kiln::Touch& touch);
    // Bound to the phone's tripod button.
    void TripodHeldEquipment();
    // Bound to the debug menu.
    void ChangeGhost();
    void HereGhost();
    // Bound to the desk controls of the phone.
    void StartPlacingDesk();
    void UnplaceDesk();
    void CancelPlacingDesk();
    // Every item back on the desk; the hand and the off-hand slots end up empty.
    void ReplaceItems();

    // --- the desk --------------------------------------------------------------------------------------
    // A new desk from `deskPrefab` standing at this pose becomes the scene's desk; the desk builds itself
    // before this returns. Null, placing nothing, without a desk template.
    ToolDesk* SpawnDesk(glm::vec3 position, glm::quat rotation);

private:
    kiln::Ref<kiln::Camera> _camera;
    bool _gyroInitialized = false;
    glm::quat _itemLocalRotOffset{1, 0, 0, 0};
    glm::vec3 _itemSwayOffset{0};
    glm::vec3 _accelSmoothed{0};
    glm::quat _gyroAttitudePrev{1, 0, 0, 0};
    kiln::Ref<kiln::GameObject> _simpleFloor;
    kiln::Connection planesChanged_;

    void StartUp();
    void MenuPrompts(std::int64_t now);
    void ConfigureMeshing();
    void GuessWaypoints();
    void SpawnGhostAreas(std::int64_t now);
    void GrowWaypoints();
    void DispatchTouches();
    void UpdateCloseAreas();
    glm::vec3 CameraPosition() const;

    // --- desk placement ----------------------------------------------------------------------------------
    void WatchPlanes();
    // The tap that puts the desk where the cursor stands.
    void PlacementTap();
    void SpawnSimpleFloor(glm::vec3 deskPosition);
    // The player's heading as the desk is placed, which the map around the desk is turned by.
    void TakeDeskHeadings();

    // --- touch (ControllerTouch.cpp) ---------------------------------------------------------------------
    // A tap in the tutorial hurries the caption along, or ends a step that only waits for reading.
    void SpeedUpTutorialCaption();
    // The main camera's ray through the point against what a touch can reach; true on a hit.
    bool WorldRay(glm::vec2 screenPoint, kiln::Ray& ray, kiln::RaycastHit& hit);
    // A cursed item or a desk prop answered the touch.
    bool TapOnProp(kiln::GameObject& object);
    // The held item went down on the desk or a scanned surface.
    bool PutDownHeld(const kiln::Ray& ray, const kiln::RaycastHit& hit, bool tap);
    // The touched item is now in the hand.
    bool PickUp(kiln::GameObject& object, float distance);
    // Within arm's length; otherwise the player is told it is too far.
    bool InReach(float distance);
    void ThrowHeld(const kiln::Ray& ray, glm::vec2 swipe);
    void FollowGyroscope(kiln::Gyroscope& gyro);
    bool UndoChance();
    void EmptyClipboards();
    void HideGhosts();
    void RemoveHandprints();

    // --- tripod (ControllerTripod.cpp) -------------------------------------------------------------------
    // A new stand under the item, replacing any earlier one.
    void StandOnTripod(Equipment& item);
    // The still the mounted live camera shows on its own screen: one render of the player's view.
    void TakeSnapshot(Equipment& item);
};

}  // namespace wispdeck
