#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/ar/ArPose.h"
#include "engine/ar/ArSessionSettings.h"
#include "engine/ar/ArTrackingState.h"
#include "engine/ar/CameraPose.h"
#include "engine/ar/PlaneCandidates.h"
#include "engine/ar/VirtualRoom.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/input/LocationService.h"
#include "engine/input/SimulatedPhone.h"
#include "engine/input/TouchInput.h"
#include "engine/render/RenderTexture.h"

namespace kiln {

class ArAnchor;
class ArCameraFeed;
class ArCameraManager;
class ArMeshManager;
class ArObjectDetectionManager;
class ArPlaneManager;
class ArPoseDriver;
class DeviceSensors;
class Engine;
class ObjectDetector;
class RoomRaycaster;
class SurfacePatches;
class VoxelSurface;

// The simulated AR platform: a phone in a virtual room. It follows the simulated phone of DeviceSensors
// (scripts and the window move that phone), films the room from the phone's pose 30 times a second of
// device time, tracks, finds what the camera has seen, and serves the AR components (ArCameraManager,
// ArPoseDriver, ArPlaneManager, ArMeshManager, ArAnchor and ArAnchorManager, ArObjectDetectionManager).
// Scripts can lose and regain tracking, make the pose jump, stall the camera and move anchors.
//
// Install it after DeviceSensors, whose phone it takes when it is made (its order runs it after the sensors
// have sampled the phone each frame), and before the scenes are built:
// engine.Install(std::make_unique<ArSession>(engine, settings)).
//
// Two spaces: the room's (where the phone really is) and the session's (where the virtual scene puts
// things). They agree until a pose jump, which moves the session's idea of the room; anchors, planes and
// mesh chunks move with it so they stay on the real surfaces.
class ArSession : public Service {
public:
    ArSession(Engine& engine, ArSessionSettings settings = {});
    // With a room made in code.
    ArSession(Engine& engine, VirtualRoom room, ArSessionSettings settings = {});
    ServiceOrder order() const override { return ServiceOrder::Tracking; }
    ~ArSession() override;

    void BeginFrame() override;

    // --- state --------------------------------------------------------------------------------------------
    ArSessionState state() const { return state_; }
    NotTrackingReason notTrackingReason() const { return reason_; }
    bool tracking() const { return state_ == ArSessionState::SessionTracking; }
    TrackingState trackingState() const;
    // Counts every change of state or reason.
    std::uint64_t stateVersion() const { return stateVersion_; }

    // --- the phone and the camera -------------------------------------------------------------------------
    SimulatedPhone& phone() { return *phone_; }
    // The phone's pose in the session's space as last tracked: it holds still while tracking is lost.
    glm::vec3 trackedPosition() const { return tracked_.position; }
    glm::quat trackedRotation() const { return tracked_.rotation; }
    // Rises whenever the tracked pose changes.
    std::uint64_t trackedVersion() const { return trackedVersion_; }
    // The real camera of the last camera frame, in the room's space.
    const CameraPose& camera() const { return camera_; }
    float fieldOfView() const { return settings_.fieldOfView; }
    // The camera image of the last frame; null before the first.
    Ref<RenderTexture> cameraImage() const;
    std::int64_t cameraFrameCount() const { return frames_; }
    // Device seconds of the last camera frame (-1 before the first).
    double lastCameraFrameTime() const { return lastFrameTime_; }
    // The session's space from the room's: identity until a pose jump.
    const ArPose& sessionFromRoom() const { return sessionFromRoom_; }
    std::uint64_t originVersion() const { return originVersion_; }

    // --- the world ----------------------------------------------------------------------------------------
    const VirtualRoom& room() const { return room_; }
    const RoomRaycaster& roomRays() const { return *rays_; }
    SurfacePatches& coverage() { return *patches_; }
    const SurfacePatches& coverage() const { return *patches_; }
    const std::vector<PlaneCandidate>& planeCandidates() const { return candidates_; }
    // The room's surface on a voxel grid (made on first use and kept).
    const VoxelSurface& VoxelSurfaceFor(float voxelSize);
    const ObjectDetector& detector() const { return *detector_; }
    // How far the camera integrates what it sees: the largest of the mesh managers' (5 m without one).
    float integrationDistance() const;
    // Marks everything the camera could see from `position` within `range`, as if it had looked all round
    // (a script's shortcut to a scanned room).
    void RevealFrom(glm::vec3 position, float range);

    // --- the platform's own input and location -------------------------------------------------------------
    // The SDK's touch list, apart from the engine's: fed by Press/Move/Release, advanced every frame.
    TouchInput& input() { return input_; }
    // The device's last location fix, or, when the device may tell its location, the simulated place now;
    // nothing when the location is off, missing or not permitted.
    std::optional<LocationInfo> lastKnownLocation() const;

    // --- scripts ------------------------------------------------------------------------------------------
    // Tracking is lost for that reason: for `seconds`, or until RestoreTracking or Relocalize when negative.
    void LoseTracking(NotTrackingReason reason, double seconds = -1);
    // Relocalising for `seconds`, then tracking again.
    void Relocalize(double seconds);
    void RestoreTracking();
    // The tracked pose jumps by `offset` and turns by `turn` about the phone; everything anchored in the
    // session moves with it so that it stays on the real room.
    void JumpPose(glm::vec3 offset, glm::quat turn = glm::quat(1, 0, 0, 0));
    // No camera frames for `seconds` of device time, or until ResumeCamera when negative.
    void StallCamera(double seconds = -1);
    void ResumeCamera();
    bool cameraStalled() const;
    // Anchors by id (every anchor for an empty id): a tracking state that holds until cleared (nullopt),
    // or a jump of the pose. False when no anchor has the id.
    bool SetAnchorTracking(std::string_view id, std::optional<TrackingState> state);
    bool JumpAnchor(std::string_view id, glm::vec3 offset, glm::quat turn = glm::quat(1, 0, 0, 0));
    // Starts over: forgets what was seen, drops planes and meshes, initialises again.
    void Reset();

    // --- for the AR components
    // ------------------------------------------------------------------------------
    void Register(ArCameraManager& manager);
    void Unregister(ArCameraManager& manager);
    void Register(ArPoseDriver& driver);
    void Unregister(ArPoseDriver& driver);
    void Register(ArPlaneManager& manager);
    void Unregister(ArPlaneManager& manager);
    void Register(ArMeshManager& manager);
    void Unregister(ArMeshManager& manager);
    void Register(ArObjectDetectionManager& manager);
    void Unregister(ArObjectDetectionManager& manager);
    void Register(ArAnchor& anchor);
    void Unregister(ArAnchor& anchor);
    const std::vector<ArAnchor*>& anchors() const { return anchors_; }
    // Ids of trackables: a kind number and a running count, as the platform prints them.
    std::string NewTrackableId(std::uint32_t kind);
    Engine& engine() const { return engine_; }
    double deviceSeconds() const;

private:
    void Initialise(ArSessionSettings settings);
    void SetState(ArSessionState state, NotTrackingReason reason);
    void Lifecycle(double now);
    bool CameraPermitted() const;
    bool CameraDue(double now);
    void CameraFrame(double now);
    void SetTracked(const ArPose& pose);
    void MoveSession(const ArPose& delta);
    void ApplyToObject(ArAnchor& anchor, const ArPose& delta);

    Engine& engine_;
    ArSessionSettings settings_;
    VirtualRoom room_;
    std::unique_ptr<RoomRaycaster> rays_;
    std::vector<PlaneCandidate> candidates_;
    std::unique_ptr<SurfacePatches> patches_;
    std::unique_ptr<ObjectDetector> detector_;
    std::map<int, std::unique_ptr<VoxelSurface>> voxelSurfaces_;  // by voxel size in tenths of millimetres
    std::unique_ptr<ArCameraFeed> feed_;
    std::unique_ptr<SimulatedPhone> ownPhone_;
    SimulatedPhone* phone_ = nullptr;
    DeviceSensors* sensors_ = nullptr;
    TouchInput input_;

    ArSessionState state_ = ArSessionState::None;
    NotTrackingReason reason_ = NotTrackingReason::None;
    std::uint64_t stateVersion_ = 0;
    double initialisingSince_ = -1;
    double recoverAt_ = -1;  // scripted loss or relocalisation ends then; -1 for no end
    bool scriptedLoss_ = false;
    NotTrackingReason scriptedReason_ = NotTrackingReason::None;
    double stallUntil_ = 0;  // infinity for an open-ended stall
    double cameraStart_ = -1;
    double nextFrame_ = 0;
    double lastFrameTime_ = -1;
    std::int64_t frames_ = 0;

    CameraPose camera_;
    ArPose tracked_;
    std::uint64_t trackedVersion_ = 1;
    ArPose sessionFromRoom_;
    std::uint64_t originVersion_ = 1;
    std::uint64_t nextTrackable_ = 1;

    std::vector<ArCameraManager*> cameraManagers_;
    std::vector<ArPoseDriver*> poseDrivers_;
    std::vector<ArPlaneManager*> planeManagers_;
    std::vector<ArMeshManager*> meshManagers_;
    std::vector<ArObjectDetectionManager*> detectionManagers_;
    std::vector<ArAnchor*> anchors_;
};

}  // namespace kiln
