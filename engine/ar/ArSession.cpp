// Sections, in file order:
//   [SECTION] construction
//   [SECTION] the frame
//   [SECTION] the world
//   [SECTION] scripts
//   [SECTION] registration

#include "engine/ar/ArSession.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArCameraFeed.h"
#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArLightEstimator.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArObjectDetectionManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/ar/ObjectDetector.h"
#include "engine/ar/RoomRaycaster.h"
#include "engine/ar/SurfacePatches.h"
#include "engine/ar/VoxelSurface.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/device/Permissions.h"
#include "engine/input/DeviceSensors.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace kiln {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr float kDefaultIntegrationDistance = 5.0f;
// Trackable kinds, the first half of their ids.
constexpr std::uint32_t kAnchorKind = 0xA0;

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    // A second registration changes nothing; a doubled entry would have its component called twice
    // in each pass.
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Calls `call` for each item of a copy of the list that is still in the list when its turn comes, so a
// callback may register or unregister managers.
template <class T, class F>
void ForEachStill(const std::vector<T*>& list, F&& call) {
    // Pointers in the copy are only compared until they are found in the live list, so an item
    // that left during an earlier call is not dereferenced. An item added during the loop is first
    // called in the next pass.
    const std::vector<T*> copy = list;
    for (T* item : copy) {
        if (std::find(list.begin(), list.end(), item) != list.end()) {
            call(*item);
        }
    }
}

// Neither a missing file name nor a failed load stops construction: both are logged and give a
// default-made room, so the session can still run.
VirtualRoom LoadRoom(Engine& engine, const ArSessionSettings& settings) {
    if (settings.roomFile.empty()) {
        engine.log().Warning("ArSession: no room file is set; the camera sees an empty room");
        return {};
    }
    std::string error;
    std::optional<VirtualRoom> room = VirtualRoom::Load(engine, settings.roomFile, error);
    if (!room) {
        engine.log().Error("ArSession: cannot load the room: {}; the camera sees an empty room", error);
        return {};
    }
    return std::move(*room);
}

}  // namespace

// [SECTION] construction ----------------------------------------------------------------------------------

ArSession::ArSession(Engine& engine, ArSessionSettings settings)
    : engine_(engine), settings_(settings), room_(LoadRoom(engine, settings)) {
    // The initialiser list copies `settings` instead of moving it, because LoadRoom and this call
    // still read the parameter afterwards.
    Initialise(std::move(settings));
}

ArSession::ArSession(Engine& engine, VirtualRoom room, ArSessionSettings settings)
    : engine_(engine), settings_(settings), room_(std::move(room)) {
    Initialise(std::move(settings));
}

ArSession::~ArSession() = default;

// Both constructors end here, with room_ already in place. The helpers below are built from room_,
// which is declared before them in the class and so is destroyed after them.
void ArSession::Initialise(ArSessionSettings settings) {
    settings_ = std::move(settings);
    // CameraDue divides by this rate, so it must stay above zero: a setting of 0 becomes 1 frame a
    // second.
    settings_.cameraFrameRate = std::clamp(settings_.cameraFrameRate, 1.0f, 240.0f);
    settings_.fieldOfView = std::clamp(settings_.fieldOfView, 10.0f, 150.0f);
    settings_.imageScale = std::clamp(settings_.imageScale, 0.05f, 2.0f);
    settings_.observationBudget = std::max(1, settings_.observationBudget);

    rays_ = std::make_unique<RoomRaycaster>(room_);
    // Find takes this list empty and SurfacePatches then reads it, so the candidates must be found
    // before the patches are made.
    std::vector<int> trianglePlane;
    candidates_ = PlaneCandidates::Find(room_, trianglePlane);
    patches_ = std::make_unique<SurfacePatches>(room_, trianglePlane);
    detector_ = std::make_unique<ObjectDetector>(room_, *rays_);
    feed_ = std::make_unique<ArCameraFeed>(engine_, room_);

    sensors_ = engine_.FindService<DeviceSensors>();
    if (sensors_ != nullptr) {
        phone_ = &sensors_->phone();
        const glm::vec3 north = room_.north();
        // The heading is measured from +z towards +x: a north of (0, 0, 1) gives 0 degrees and (1,
        // 0, 0) gives 90.
        sensors_->compass().SetNorth(std::atan2(north.x, north.z) * kRad2Deg);
    } else {
        engine_.log().Warning(
            "ArSession: no DeviceSensors installed before it; the session keeps a phone of its own");
        // phone_ points either into the sensors or at this phone, so it is set on both paths and
        // phone() can dereference it without a check.
        ownPhone_ = std::make_unique<SimulatedPhone>();
        phone_ = ownPhone_.get();
    }
    if (settings_.placePhoneAtStart) {
        phone_->Teleport(room_.startPosition(),
                         QuaternionFromEuler({room_.startPitch(), room_.startYaw(), 0}));
    }
    // Seeds the camera and the tracked pose from the phone, after any teleport, so that readers
    // get the starting pose before the first camera frame. trackedVersion_ keeps its first value
    // because SetTracked is bypassed.
    camera_.position = phone_->position();
    camera_.rotation = phone_->heldRotation();
    camera_.fieldOfView = settings_.fieldOfView;
    tracked_ = {camera_.position, camera_.rotation};
}

// The one time base for frame beats, stalls, initialisation and timed recovery; mixing in
// wall-clock time would break their comparisons.
double ArSession::deviceSeconds() const {
    return std::chrono::duration<double>(engine_.clock().Monotonic()).count();
}

// [SECTION] the frame -------------------------------------------------------------------------------------

void ArSession::BeginFrame() {
    // Read once, so that the lifecycle, the camera and the managers called below agree on the time
    // of this frame.
    const double now = deviceSeconds();
    input_.BeginFrame();
    // Must come before CameraDue, which decides from the state and reason set here.
    Lifecycle(now);
    const bool frame = CameraDue(now);
    // Planes and detection advance only with a new camera image. Mesh managers and pose drivers
    // run in every engine frame, so at 60 engine frames and 30 camera frames a second they are
    // called twice for each image.
    if (frame) {
        CameraFrame(now);
        ForEachStill(planeManagers_, [&](ArPlaneManager& m) { m.UpdatePlanes(*this); });
        ForEachStill(detectionManagers_, [&](ArObjectDetectionManager& m) { m.OnCameraFrame(*this, now); });
    }
    ForEachStill(meshManagers_, [&](ArMeshManager& m) { m.UpdateMeshes(*this, now); });
    ForEachStill(poseDrivers_, [&](ArPoseDriver& d) { d.Drive(*this); });
    if (!frame) {
        return;
    }
    // Frame events last, so listeners see this frame's pose, planes and meshes.
    ForEachStill(cameraManagers_, [&](ArCameraManager& manager) {
        ArCameraFrameEventArgs args;
        // Estimated separately for each manager, since each asks for its own kind of light
        // estimation; the image is the same texture for all.
        args.lightEstimation = ArLightEstimator::Estimate(room_, camera_, manager.requestedLightEstimation());
        // Whole nanoseconds of device time: a frame at 2.5 s is stamped 2500000000.
        args.timestampNs = static_cast<std::int64_t>(std::llround(lastFrameTime_ * 1e9));
        args.projectionMatrix = camera_.projection();
        args.image = feed_->texture();
        manager.Deliver(args);
    });
}

void ArSession::SetState(ArSessionState state, NotTrackingReason reason) {
    // Repeating the current state leaves the version alone, which lets Lifecycle set the same
    // state every frame while the permission is missing.
    if (state == state_ && reason == reason_) {
        return;
    }
    state_ = state;
    reason_ = reason;
    ++stateVersion_;
}

// The camera counts as permitted when the settings do not ask for permission, and also when no
// Permissions service is installed.
bool ArSession::CameraPermitted() const {
    if (!settings_.requireCameraPermission) {
        return true;
    }
    const auto* permissions = engine_.FindService<Permissions>();
    return permissions == nullptr || permissions->HasUserAuthorizedPermission(Permissions::kCamera);
}

// Takes at most one start-up step per engine frame: the first call leaves None, the second reaches
// Ready, and the third reaches SessionInitializing, the earliest frame in which the camera can
// run.
void ArSession::Lifecycle(double now) {
    switch (state_) {
        case ArSessionState::None:
            SetState(ArSessionState::CheckingAvailability, NotTrackingReason::None);
            return;
        case ArSessionState::CheckingAvailability:
            SetState(ArSessionState::Ready, NotTrackingReason::None);
            return;
        case ArSessionState::Ready:
            initialisingSince_ = -1;
            // A loss scripted before this point was only recorded by LoseTracking; its reason
            // takes effect here. The case then breaks instead of returning, so the permission is
            // checked in the same frame.
            SetState(ArSessionState::SessionInitializing,
                     scriptedLoss_ ? scriptedReason_ : NotTrackingReason::Initializing);
            break;
        default:
            break;
    }
    if (!CameraPermitted()) {
        // Tests the old reason before SetState replaces it, so the wait is logged on entering it
        // and not in every frame.
        if (reason_ != NotTrackingReason::CameraUnavailable) {
            engine_.log().Info("ArSession: the camera waits for the permission {}", Permissions::kCamera);
        }
        SetState(ArSessionState::SessionInitializing, NotTrackingReason::CameraUnavailable);
        // Leaves before the recovery check below, so a scripted loss that runs out while the
        // permission is missing ends only once the permission is there.
        return;
    }
    if (reason_ == NotTrackingReason::CameraUnavailable) {
        // After the permission arrives, the initialisation time is counted again from the start.
        initialisingSince_ = -1;
        SetState(ArSessionState::SessionInitializing,
                 scriptedLoss_ ? scriptedReason_ : NotTrackingReason::Initializing);
    }
    // A negative recoverAt_ means no end. The tiny slack keeps rounding in the stored sum from
    // delaying recovery by a frame.
    if (scriptedLoss_ && recoverAt_ >= 0 && now >= recoverAt_ - 1e-9) {
        RestoreTracking();
    }
}

bool ArSession::cameraStalled() const {
    return deviceSeconds() < stallUntil_;
}

// Returning true also moves the schedule to the next beat, so this may be asked only once per
// engine frame.
bool ArSession::CameraDue(double now) {
    if (state_ != ArSessionState::SessionInitializing && state_ != ArSessionState::SessionTracking) {
        return false;
    }
    if (reason_ == NotTrackingReason::CameraUnavailable || now < stallUntil_) {
        return false;
    }
    const double rate = settings_.cameraFrameRate;
    // The first permitted frame is due at once and fixes the beat. Nothing sets cameraStart_ back,
    // so stalls, losses and Reset keep the same beat.
    if (cameraStart_ < 0) {
        cameraStart_ = now;
        nextFrame_ = now;
    }
    // A frame a rounding error short of its beat still counts as due.
    if (now + 1e-6 < nextFrame_) {
        return false;
    }
    // Frames stay on the camera's own beat: the next is the first beat after now, however late this is.
    nextFrame_ = cameraStart_ + (std::floor((now - cameraStart_) * rate + 1e-6) + 1) / rate;
    // With a rate of 30 and a start at 0, a frame taken at 0.21 s gives floor(6.3) + 1 = 7, so the
    // next is due at 7/30, about 0.233 s. Beats missed in between are dropped, not made up.
    return true;
}

void ArSession::CameraFrame(double now) {
    ++frames_;
    lastFrameTime_ = now;
    const Screen& screen = engine_.screen();
    camera_.position = phone_->position();
    camera_.rotation = phone_->rotation();
    camera_.fieldOfView = settings_.fieldOfView;
    // Sizes are raised to at least 1 so that a screen without width or height still gives a usable
    // aspect.
    camera_.aspect =
        static_cast<float>(std::max(1, screen.width())) / static_cast<float>(std::max(1, screen.height()));

    if (state_ == ArSessionState::SessionInitializing && reason_ == NotTrackingReason::Initializing &&
        !scriptedLoss_) {
        // The wait is counted from the first camera frame spent initialising, not from the start
        // of the session. With initializationSeconds at 0, tracking begins on that very frame.
        if (initialisingSince_ < 0) {
            initialisingSince_ = now;
        }
        if (now - initialisingSince_ >= settings_.initializationSeconds - 1e-9) {
            SetState(ArSessionState::SessionTracking, NotTrackingReason::None);
        }
    }
    // Checked after the step above, so the frame that completes initialisation already updates the
    // pose. camera_ is in the room's space and is carried into the session's here; without
    // tracking, tracked_ keeps its last value.
    if (tracking()) {
        SetTracked(sessionFromRoom_.Then(ArPose{camera_.position, camera_.rotation}));
    }
    // A 1080 pixel wide screen at scale 0.5 gives 540; very small screens still give at least one
    // pixel.
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.width()) * settings_.imageScale)));
    const int height = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(screen.height()) * settings_.imageScale)));
    // The image is drawn with or without tracking, while surface coverage grows only when
    // tracking.
    feed_->Render(camera_, width, height);
    if (tracking()) {
        patches_->Observe(camera_, *rays_, integrationDistance(), settings_.observationBudget);
    }
}

void ArSession::SetTracked(const ArPose& pose) {
    // An exact comparison: a phone that has not moved at all leaves trackedVersion_ as it is, so
    // readers can skip their work.
    if (pose == tracked_) {
        return;
    }
    tracked_ = pose;
    ++trackedVersion_;
}

TrackingState ArSession::trackingState() const {
    if (tracking()) {
        return TrackingState::Tracking;
    }
    // Limited needs at least one camera frame and a reason other than Initializing; a session
    // still starting up reports None.
    return frames_ > 0 && reason_ != NotTrackingReason::Initializing ? TrackingState::Limited
                                                                     : TrackingState::None;
}

Ref<RenderTexture> ArSession::cameraImage() const {
    return feed_->texture();
}

// [SECTION] the world -------------------------------------------------------------------------------------

const VoxelSurface& ArSession::VoxelSurfaceFor(float voxelSize) {
    // A size of 0.05 gives key 500. Sizes that round to the same key share the surface made for
    // the first of them. Entries are not removed, so the returned reference lasts as long as the
    // session.
    const int key = static_cast<int>(std::lround(voxelSize * 10000.0f));
    auto it = voxelSurfaces_.find(key);
    if (it == voxelSurfaces_.end()) {
        it = voxelSurfaces_.emplace(key, std::make_unique<VoxelSurface>(room_, *patches_, voxelSize)).first;
    }
    return *it->second;
}

float ArSession::integrationDistance() const {
    if (meshManagers_.empty()) {
        return kDefaultIntegrationDistance;
    }
    // Once a manager is registered the default no longer counts: one manager at 3 m gives 3, and
    // managers at 2 and 4 m give 4.
    float distance = 0;
    for (const ArMeshManager* manager : meshManagers_) {
        distance = std::max(distance, manager->maxIntegrationDistance());
    }
    return distance;
}

// `position` is in the room's space, like the patches, so a caller holding a session position must
// convert it after a pose jump. Neither field of view nor observation budget applies.
void ArSession::RevealFrom(glm::vec3 position, float range) {
    for (std::size_t i = 0; i < patches_->size(); ++i) {
        const SurfacePatch& patch = (*patches_)[i];
        const glm::vec3 toEye = position - patch.point;
        // The dot product below is the distance times the cosine of the viewing angle for a unit
        // normal, so scaling the limit by the distance saves normalising toEye.
        const float distance = glm::length(toEye);
        if (patch.seen() || distance > range ||
            glm::dot(patch.normal, toEye) < SurfacePatches::kMinFacing * distance) {
            continue;
        }
        // At 2 m the tolerance is 0.06 m: the ray runs 2.06 m, a hit at 1.94 m or beyond is taken
        // as the patch itself, and one at 1.5 m hides it. No hit also counts as visible.
        const float tolerance = 0.04f + 0.01f * distance;
        const std::optional<RoomHit> hit = rays_->Raycast(position, -toEye, distance + tolerance);
        if (!hit || hit->distance >= distance - tolerance) {
            patches_->MarkSeen(i, distance);
        }
    }
}

std::optional<LocationInfo> ArSession::lastKnownLocation() const {
    if (sensors_ == nullptr) {
        return std::nullopt;
    }
    const LocationService& location = sensors_->location();
    // A fix already recorded is returned first; the user's setting and the permission decide only
    // about the simulated place below.
    if (location.lastData().timestamp > 0) {
        return location.lastData();
    }
    if (!location.isEnabledByUser()) {
        return std::nullopt;
    }
    if (const auto* permissions = engine_.FindService<Permissions>();
        permissions != nullptr && !permissions->HasUserAuthorizedPermission(Permissions::kFineLocation)) {
        return std::nullopt;
    }
    LocationInfo info;
    info.latitude = location.latitude();
    info.longitude = location.longitude();
    info.horizontalAccuracy = LocationService::kAccuracyMetres;
    info.verticalAccuracy = LocationService::kAccuracyMetres;
    // Wall-clock time, unlike the monotonic device seconds used elsewhere in the session.
    info.timestamp = std::chrono::duration<double>(engine_.clock().UtcNow().time_since_epoch()).count();
    return info;
}

// [SECTION] scripts ---------------------------------------------------------------------------------------

void ArSession::LoseTracking(NotTrackingReason reason, double seconds) {
    // A loss without a reason is read as a request to track again.
    if (reason == NotTrackingReason::None) {
        RestoreTracking();
        return;
    }
    // Recorded whatever the state, so that Lifecycle can apply it when the session leaves Ready.
    // With `seconds` at 0 the loss ends at the next Lifecycle call that has the permission.
    scriptedLoss_ = true;
    scriptedReason_ = reason;
    recoverAt_ = seconds >= 0 ? deviceSeconds() + seconds : -1;
    if (state_ == ArSessionState::SessionInitializing || state_ == ArSessionState::SessionTracking) {
        SetState(ArSessionState::SessionInitializing, reason);
    }
}

void ArSession::Relocalize(double seconds) {
    // A negative time would mean an endless loss to LoseTracking, so it is raised to 0.
    LoseTracking(NotTrackingReason::Relocalizing, std::max(0.0, seconds));
}

void ArSession::RestoreTracking() {
    scriptedLoss_ = false;
    recoverAt_ = -1;
    // Goes straight to tracking, skipping any initialisation wait left. A camera without
    // permission is left to Lifecycle, and in the states before initialising only the script's
    // fields are cleared.
    if (state_ == ArSessionState::SessionInitializing && reason_ != NotTrackingReason::CameraUnavailable) {
        SetState(ArSessionState::SessionTracking, NotTrackingReason::None);
    }
}

void ArSession::JumpPose(glm::vec3 offset, glm::quat turn) {
    turn = glm::normalize(turn);
    const glm::vec3 pivot = tracked_.position;
    // Built so that the phone's own position lands on pivot + offset. With pivot (1, 0, 0), no
    // offset and a half turn about y, the position is (2, 0, 0): the pivot turns to (-1, 0, 0) and
    // moves back to (1, 0, 0).
    MoveSession(ArPose{pivot + offset - turn * pivot, turn});
}

void ArSession::MoveSession(const ArPose& delta) {
    // `delta` acts in the session's space, so it goes after the existing mapping; swapping the two
    // would apply it in the room's space.
    sessionFromRoom_ = delta.Then(sessionFromRoom_);
    ++originVersion_;
    // The tracked pose and the anchors take the same delta, even while tracking is lost, which
    // keeps their places relative to each other. The managers are told last, with the new origin
    // in place.
    SetTracked(delta.Then(tracked_));
    for (ArAnchor* anchor : std::vector<ArAnchor*>(anchors_)) {
        ApplyToObject(*anchor, delta);
    }
    ForEachStill(planeManagers_, [&](ArPlaneManager& m) { m.Follow(*this); });
    ForEachStill(meshManagers_, [&](ArMeshManager& m) { m.Follow(*this); });
}

void ArSession::ApplyToObject(ArAnchor& anchor, const ArPose& delta) {
    Transform& transform = anchor.transform();
    // Normalised again so that rounding does not build up in the rotation over repeated jumps.
    transform.SetPositionAndRotation(delta.Apply(transform.position()),
                                     glm::normalize(delta.rotation * transform.rotation()));
}

void ArSession::StallCamera(double seconds) {
    // A stall leaves state and reason alone: tracking() can stay true while the image and the
    // tracked pose stand still. Comparing any time with infinity keeps an open-ended stall going
    // until ResumeCamera.
    stallUntil_ = seconds >= 0 ? deviceSeconds() + seconds : kForever;
}

void ArSession::ResumeCamera() {
    stallUntil_ = 0;
}

bool ArSession::SetAnchorTracking(std::string_view id, std::optional<TrackingState> state) {
    bool any = false;
    for (ArAnchor* anchor : anchors_) {
        // An empty id matches every anchor, yet the result is still false when none is registered.
        if (id.empty() || anchor->trackableId() == id) {
            anchor->SetScriptedTracking(state);
            any = true;
        }
    }
    return any;
}

bool ArSession::JumpAnchor(std::string_view id, glm::vec3 offset, glm::quat turn) {
    turn = glm::normalize(turn);
    bool any = false;
    for (ArAnchor* anchor : std::vector<ArAnchor*>(anchors_)) {
        if (!id.empty() && anchor->trackableId() != id) {
            continue;
        }
        const glm::vec3 at = anchor->transform().position();
        // Each anchor gets a delta about its own position, so it turns in place: one at (2, 0, 0)
        // with offset (0, 1, 0) ends at (2, 1, 0) whatever the turn. The session's origin is not
        // touched.
        ApplyToObject(*anchor, ArPose{at + offset - turn * at, turn});
        any = true;
    }
    return any;
}

// Coverage and origin are put back before the managers follow. A camera stall stays in force, and
// tracked_ holds its value until the next camera frame that tracks.
void ArSession::Reset() {
    patches_->Clear();
    sessionFromRoom_ = {};
    ++originVersion_;
    scriptedLoss_ = false;
    recoverAt_ = -1;
    initialisingSince_ = -1;
    // Earlier states are left alone, since Lifecycle still has to walk through them to
    // initialising.
    if (state_ == ArSessionState::SessionTracking || state_ == ArSessionState::SessionInitializing) {
        SetState(ArSessionState::SessionInitializing,
                 CameraPermitted() ? NotTrackingReason::Initializing : NotTrackingReason::CameraUnavailable);
    }
    ForEachStill(planeManagers_, [&](ArPlaneManager& m) { m.Follow(*this); });
    ForEachStill(meshManagers_, [&](ArMeshManager& m) { m.Follow(*this); });
}

// [SECTION] registration ----------------------------------------------------------------------------------

void ArSession::Register(ArCameraManager& manager) {
    // The lists hold plain pointers that the session does not own, and BeginFrame calls through
    // them, so a component must unregister before it is destroyed.
    AddOnce(cameraManagers_, manager);
}
void ArSession::Unregister(ArCameraManager& manager) {
    // Removing a component that is not in the list does nothing.
    RemoveFrom(cameraManagers_, manager);
}
void ArSession::Register(ArPoseDriver& driver) {
    AddOnce(poseDrivers_, driver);
}
void ArSession::Unregister(ArPoseDriver& driver) {
    RemoveFrom(poseDrivers_, driver);
}
void ArSession::Register(ArPlaneManager& manager) {
    AddOnce(planeManagers_, manager);
}
void ArSession::Unregister(ArPlaneManager& manager) {
    RemoveFrom(planeManagers_, manager);
}
void ArSession::Register(ArMeshManager& manager) {
    // Mesh managers also set integrationDistance(), so adding or removing one can change how far
    // the camera observes from its next frame on.
    AddOnce(meshManagers_, manager);
}
void ArSession::Unregister(ArMeshManager& manager) {
    RemoveFrom(meshManagers_, manager);
}
void ArSession::Register(ArObjectDetectionManager& manager) {
    AddOnce(detectionManagers_, manager);
}
void ArSession::Unregister(ArObjectDetectionManager& manager) {
    RemoveFrom(detectionManagers_, manager);
}

void ArSession::Register(ArAnchor& anchor) {
    // The id is given at the first registration and is not cleared by Unregister, so an anchor
    // that registers again keeps it.
    if (anchor.id_ == ArAnchor::kNoId) {
        anchor.id_ = NewTrackableId(kAnchorKind);
    }
    AddOnce(anchors_, anchor);
}

void ArSession::Unregister(ArAnchor& anchor) {
    RemoveFrom(anchors_, anchor);
}

std::string ArSession::NewTrackableId(std::uint32_t kind) {
    // The first anchor, when nothing else has taken an id, gets 00000000000000A0-0000000000000001.
    // All kinds share one count, and Reset does not restart it, so ids are not reused within a
    // session.
    return fmt::format("{:016X}-{:016X}", kind, nextTrackable_++);
}

}  // namespace kiln
