/*
 * Turns the end of a touch into one action on the room: hurrying a caption, placing the desk,
 * using a prop, putting down or picking up an item, or throwing it. TouchBegan records where the
 * press started, and TouchEnded classifies the press and tries the handlers in a fixed order until
 * one takes it. heldEquipment decides between the put-down and pick-up paths, and the held item
 * hangs under itemHolder, which is moved every frame by gyroscope lag and accelerometer sway. The
 * rest removes captured phenomena by random draws, steers the ghost from the debug menu and
 * returns items to the desk.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "evidence/PhotoMedia.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/SoundMedia.h"
#include "evidence/SoundMediaPlayback.h"
#include "evidence/VideoMedia.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Offhand.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/CursedItem.h"
#include "scene/Equipment.h"
#include "scene/GhostEntity.h"
#include "scene/GhostEntityAnimator.h"
#include "scene/GhostInteraction.h"
#include "scene/Handprint.h"
#include "scene/Waypoint.h"
#include "state/SaveManager.h"

// The hub's touch handling: taps and swipes on the room, the held item's sway, the clean-up after a capture
// and the debug menu's ghost actions.

namespace wispdeck {
namespace {

// Put-downs and pick-ups reach no farther than this.
constexpr float kReach = 1.5f;
// A put-down on a scanned surface leaves the item hovering this high; it settles from there.
constexpr float kHover = 0.2f;
// A throw's push per unit of the screen crossed, before the hold weakens it.
constexpr float kThrowStrength = 100;
// The share of the gyroscope's turn the held item is spared in one frame.
constexpr float kGyroFollow = 0.6f;
// Limits the length of the whole sway offset, not each axis, in the holder's local units.
constexpr float kMaxSway = 0.12f;
// A chance of the clean-up acts on a draw in [0, 1000) above this.
constexpr int kUndoThreshold = 100;

// Gives the signed short way round, so 350 degrees becomes -10 and can be compared with a
// symmetric limit.
float Wrapped(float degrees) {
    return kiln::DeltaAngle(0, degrees);
}

glm::vec3 WrappedEuler(const glm::quat& rotation) {
    const glm::vec3 e = kiln::EulerFromQuaternion(rotation);
    return {Wrapped(e.x), Wrapped(e.y), Wrapped(e.z)};
}

// An empty id matches nothing, so a prop that carries no evidence id opens no playback screen.
bool EvidenceOnDesk(const SaveManager* save, const std::string& id) {
    if (save == nullptr || id.empty()) {
        return false;
    }
    const std::vector<Evidence>& desk = save->gameData.deskEvidence;
    return std::any_of(desk.begin(), desk.end(),
                       [&id](const Evidence& evidence) { return evidence.id == id; });
}

// Clearing prevEvidence makes it differ from the new id even when the same evidence is opened
// twice in a row.
void ShowOnScreen(MediaPlaybackBase* screen, const std::string& id) {
    if (screen == nullptr) {
        return;
    }
    screen->myEvidence = id;
    screen->prevEvidence.clear();
}

// The item keeps its world pose out of the hand and is free to fall.
void Release(Equipment& item) {
    item.transform().SetParent(nullptr, true);
    if (kiln::Rigidbody* body = item.rb.get()) {
        body->SetFrozen(false);
    }
}

}  // namespace

// Both values are the baseline TouchEnded measures against, so they must be reset at the start of
// each press.
void Controller::TouchBegan(const kiln::Touch& touch) {
    pressHold = 0;
    pressStart = touch.position;
}

void Controller::TouchEnded(const kiln::Touch& touch) {
    // A release after 2 seconds is neither tap nor swipe, while one after 3.5 seconds is judged as
    // if it had just begun.
    if (pressHold > 3) {
        pressHold = 0;  // a press held this long counts as a fresh one
    }
    const float height = static_cast<float>(engine().screen().height());
    const bool quick = pressHold < 1;
    // Compares start and end points, not the path between them, against a twentieth of the screen
    // height: on a screen 2400 pixels high, 120 pixels or more count as movement.
    const bool moved = glm::distance(touch.position, pressStart) >= height / 20;
    const bool tap = quick && !moved;
    const bool swipe = quick && moved;
    // Comes before the blocking checks below, so a tap that lands on a button or during the
    // placing grace still hurries the caption.
    if (tap) {
        SpeedUpTutorialCaption();
    }
    if (placingBlocked > 0) {
        return;
    }
    if (auto* ui = engine().FindService<kiln::ui::UiSystem>();
        ui != nullptr && ui->eventSystem().IsPointerOverUI(touch)) {
        return;
    }
    // Once a desk stands, the room reacts only under the default menu, and a missing mainUI counts
    // as another menu. Before that the menu is not consulted, so the desk can be placed from any
    // of them.
    if (toolDeskSpawned && (!mainUI || mainUI->currentMenu != "default")) {
        return;
    }
    // Neither tap nor swipe is asked for here: any release that got this far is offered as a
    // placement and goes no further.
    if (placingToolDesk && !toolDeskSpawned) {
        PlacementTap();
        return;
    }
    kiln::Ray ray;
    kiln::RaycastHit hit;
    if (WorldRay(touch.position, ray, hit)) {
        if (!Tutorial::inTutorial && TapOnProp(*hit.gameObject)) {
            return;
        }
        // A full hand can only put down and an empty one only pick up. PutDownHeld wants a tap, so
        // a swipe over a surface falls through to the throw below, whereas PickUp accepts any kind
        // of press.
        const bool done = heldEquipment ? PutDownHeld(ray, hit, tap) : PickUp(*hit.gameObject, hit.distance);
        if (done) {
            return;
        }
    }
    if (swipe) {
        ThrowHeld(ray, touch.position - pressStart);
    }
}

// Works in two stages: while letters remain, a tap speeds up the typing, and a tap after the last
// letter finishes a step whose action is "auto". With a ten-letter caption the first case holds
// for currentChar 0 to 8.
void Controller::SpeedUpTutorialCaption() {
    if (!Tutorial::inTutorial) {
        return;
    }
    const Tutorial::TutorialPhase* phase = Tutorial::CurrentPhase();
    if (phase == nullptr) {
        return;
    }
    // Signed: an empty caption has nothing left to type.
    const auto lastChar = static_cast<std::int64_t>(phase->captionText.size()) - 1;
    if (static_cast<std::int64_t>(Tutorial::currentChar) < lastChar) {
        Tutorial::speedingText = true;
    } else if (Tutorial::autoProgress < 1 && phase->advanceAction == "auto") {
        Tutorial::autoProgress = 1;
    }
}

// Given a camera and a physics world, the ray is filled in even when nothing is hit, because
// ThrowHeld still needs its origin after a miss.
bool Controller::WorldRay(glm::vec2 screenPoint, kiln::Ray& ray, kiln::RaycastHit& hit) {
    kiln::Camera* camera = _camera.get();
    if (camera == nullptr) {
        if (auto* renderer = engine().FindService<kiln::Renderer>()) {
            camera = renderer->mainCamera();
        }
    }
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return false;
    }
    ray = camera->ScreenPointToRay(screenPoint);
    // These names are layers, while the handlers tell hits apart by tag, so an object needs a
    // fitting layer to be hit and a fitting tag to be acted on. The cast has no length limit;
    // InReach judges distance later, so that the player can be told about it.
    const std::uint32_t mask = engine().layers().GetMask({"ARMesh", "ToolDesk", "Equipment", "CursedItem"});
    return physics->Raycast(ray.origin, ray.direction, kiln::PhysicsWorld::kUnlimited, mask, &hit) &&
           hit.gameObject != nullptr;
}

// A matching tag consumes the touch even if the component is absent or the evidence is not on the
// desk, so the same touch cannot also handle an item. No reach limit applies to props.
bool Controller::TapOnProp(kiln::GameObject& object) {
    if (object.tag() == "CursedItem") {
        if (auto* item = object.GetComponent<CursedItem>()) {
            item->collected = true;
        }
        return true;
    }
    if (object.tag() != "Media") {
        return false;
    }
    if (mainUI) {
        mainUI->prevMenu = "default";
    }
    const auto* photo = object.GetComponent<PhotoMedia>();
    const auto* video = object.GetComponent<VideoMedia>();
    const auto* sound = object.GetComponent<SoundMedia>();
    if ((photo != nullptr || video != nullptr || sound != nullptr) && soundPage) {
        engine().Instantiate(soundPage, CameraPosition(), transform().rotation());
    }
    const SaveManager* save = saveScript.get();
    MainUI* phone = uiScript.get();
    if (photo != nullptr && EvidenceOnDesk(save, photo->myEvidence)) {
        if (phone != nullptr) {
            phone->currentMenu = "playbackphoto";
        }
        ShowOnScreen(photoPlaybackScript.get(), photo->myEvidence);
    }
    if (video != nullptr && EvidenceOnDesk(save, video->myEvidence)) {
        if (phone != nullptr) {
            phone->currentMenu = "playbackvideo";
        }
        ShowOnScreen(videoPlaybackScript.get(), video->myEvidence);
    }
    if (sound != nullptr && EvidenceOnDesk(save, sound->myEvidence)) {
        if (phone != nullptr) {
            phone->currentMenu = "playbacksound";
        }
        ShowOnScreen(soundPlaybackScript.get(), sound->myEvidence);
    }
    return true;
}

// Requires a held item, which TouchEnded checks before calling. On false the hand stays as it was.
bool Controller::PutDownHeld(const kiln::Ray& ray, const kiln::RaycastHit& hit, bool tap) {
    if (!tap || (Tutorial::inTutorial && Tutorial::CurrentAction() != "place")) {
        return false;
    }
    // A refusal for distance cannot turn into a throw, since only taps get here and ThrowHeld is
    // reached by swipes.
    if (!InReach(hit.distance)) {
        return false;
    }
    Equipment& item = *heldEquipment;
    const std::string& tag = hit.gameObject->tag();
    if (tag == "ToolDesk") {
        Tutorial::AdvanceTutorial();
        item.ReturnToDesk();
        heldEquipment = nullptr;
        return true;
    }
    // Tapping another item or a cursed item with a full hand changes nothing.
    if (tag != "ARMesh") {
        return false;
    }
    Tutorial::AdvanceTutorial();
    Release(item);
    kiln::Transform& pose = item.transform();
    if (item.motion) {
        // A sensor sits flat on whatever it was put on, wall or floor, its face along the surface's normal.
        pose.SetPosition(hit.point);
        // LookAt points the local z axis along the normal, and the quarter turn about local x then
        // brings local y onto it. On a level floor the sensor therefore ends with its y axis
        // straight up.
        pose.LookAt(hit.point + hit.normal);
        pose.Rotate({90, 0, 0}, kiln::Space::Self);
        item.CreateAnchor();
        item.placedOriginPosition = ray.origin;
        // The value kept here is the view ray's direction vector, not a set of angles.
        item.placedOriginRotation = ray.direction;
    } else {
        pose.SetPosition(hit.point + glm::vec3(0, kHover, 0));
        // Keeps the heading and drops pitch and roll, so an item held at (30, 120, 5) is set down
        // at (0, 120, 0).
        pose.SetEulerAngles({0, pose.eulerAngles().y, 0});
        item.CreateAnchor();
        item.placedOriginPosition = ray.origin;
    }
    heldEquipment = nullptr;
    return true;
}

bool Controller::PickUp(kiln::GameObject& object, float distance) {
    if (object.tag() != "Equipment") {
        return false;
    }
    auto* item = object.GetComponent<Equipment>();
    if (item == nullptr) {
        return false;
    }
    if (Tutorial::inTutorial) {
        // Past the table there is no step to pick anything up for.
        const std::string_view action = Tutorial::CurrentAction();
        std::string name = object.name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The step's action has to occur in the lower-cased object name, so an action "camera"
        // would accept "Camera 2". The phase is tested separately because an empty action would be
        // found in any name.
        if (Tutorial::CurrentPhase() == nullptr || name.find(action) == std::string::npos) {
            return false;
        }
    }
    // Checked before the tutorial advances and before the hand changes, so an item out of reach
    // leaves both untouched.
    if (!InReach(distance)) {
        return false;
    }
    Tutorial::AdvanceTutorial();
    heldEquipment = *item;
    item->RemoveAnchor();
    if (item->myTripod) {
        engine().Destroy(*item->myTripod);
        item->myTripod = nullptr;
    }
    if (item->liveCamera) {
        // Searches by heldEquipment, which therefore has to be assigned before this line.
        std::erase(placedCameras, heldEquipment);
    }
    kiln::Transform* holder = itemHolder ? &itemHolder->transform() : nullptr;
    item->transform().SetParent(holder, true);
    // Replaces the world pose just kept by SetParent: the item sits exactly on the holder, and all
    // later lag and sway come from the holder's own motion.
    item->transform().SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
    return true;
}

// The limit is exclusive, so a hit at exactly 1.5 is refused. A refusal also shows the message, so
// call this only for a real attempt.
bool Controller::InReach(float distance) {
    if (distance < kReach) {
        return true;
    }
    if (popupScript) {
        popupScript->DisplayError("TOO FAR AWAY");
    }
    return false;
}

void Controller::ThrowHeld(const kiln::Ray& ray, glm::vec2 swipe) {
    if (!heldEquipment || (Tutorial::inTutorial && Tutorial::CurrentAction() != "throw")) {
        return;
    }
    Tutorial::AdvanceTutorial();
    Equipment& item = *heldEquipment;
    if (item.motion) {
        if (popupScript) {
            popupScript->DisplayError("NOT THROWABLE");
        }
        return;
    }
    Release(item);
    item.CreateAnchor();
    item.placedOriginPosition = ray.origin;
    // The hand is emptied before the body is looked up, so an item without a Rigidbody is let go
    // without a push.
    heldEquipment = nullptr;
    kiln::Rigidbody* body = item.rb.get();
    if (body == nullptr) {
        return;
    }
    // A slow swipe is a weak one: the push fades out over the first second of the hold.
    const float strength = (1 - pressHold) * kThrowStrength;
    const kiln::Screen& screen = engine().screen();
    const kiln::Transform& pose = item.transform();
    // Dividing by the screen size makes the push independent of resolution. A hold of 0.25 seconds
    // gives a strength of 75, and a swipe over a fifth of the height then pushes with 15. Only
    // swipes shorter than a second get here, so the strength stays above zero.
    body->AddForce(-pose.forward() * strength * (swipe.y / static_cast<float>(screen.height())),
                   kiln::ForceMode::Force);
    body->AddForce(-pose.right() * strength * (swipe.x / static_cast<float>(screen.width())),
                   kiln::ForceMode::Force);
}

// Each frame adds the new turn, limits it, eases it back towards rest, does the same for the sway
// and finally writes both to the holder. In the editor the sensors are skipped, and whatever
// offset is left simply fades.
void Controller::UpdateHeldItemTransform() {
    if (!heldEquipment) {
        return;
    }
    const float dt = engine().time().deltaTime();
    auto* sensors = engine().FindService<kiln::DeviceSensors>();
    const bool device = sensors != nullptr && !engine().runModes().isEditor;
    if (device && sensors->supportsGyroscope()) {
        FollowGyroscope(sensors->gyro());
    }
    float lag = 0;
    glm::vec3 axis{1, 0, 0};
    kiln::ToAngleAxis(_itemLocalRotOffset, lag, axis);
    // Without the wrap a lag of 340 degrees would be cut to +25 under the default limit, on the
    // wrong side; as -20 it is within the limit and stays.
    lag = Wrapped(lag);
    if (std::abs(lag) > maxRotationLag) {
        _itemLocalRotOffset = kiln::AngleAxis(lag > 0 ? maxRotationLag : -maxRotationLag, axis);
    }
    // With the default speed of 4 and a frame of 1/60 second, about 7 percent of the remaining lag
    // is removed per frame.
    _itemLocalRotOffset = kiln::Slerp(_itemLocalRotOffset, glm::quat(1, 0, 0, 0), heldItemRotationSpeed * dt);
    if (device && sensors->supportsAccelerometer()) {
        const glm::vec3 g = sensors->acceleration();
        // The smoothed value follows slow changes, so steady gravity cancels out of the
        // differences below and only quick moves sway the item. At the default speed a frame of
        // 0.125 seconds or longer catches up completely and adds no sway.
        _accelSmoothed += (g - _accelSmoothed) * kiln::Clamp01(accelLowPassSpeed * dt);
        // The phone's z axis, out of the screen, drives the vertical sway.
        _itemSwayOffset.x -= (g.x - _accelSmoothed.x) * translationSwayAmount;
        _itemSwayOffset.y -= (g.z - _accelSmoothed.z) * translationSwayAmount;
    }
    _itemSwayOffset += (glm::vec3(0) - _itemSwayOffset) * kiln::Clamp01(swayDecaySpeed * dt);
    // Scales the vector as a whole, keeping its direction: (0.3, 0.4, 0) has length 0.5 and
    // becomes (0.072, 0.096, 0).
    _itemSwayOffset = kiln::ClampMagnitude(_itemSwayOffset, kMaxSway);
    if (itemHolder) {
        itemHolder->transform().SetLocalPositionAndRotation(_itemSwayOffset, _itemLocalRotOffset);
    }
}

void Controller::FollowGyroscope(kiln::Gyroscope& gyro) {
    if (!gyro.enabled()) {
        gyro.SetEnabled(true);
    }
    const glm::quat raw = gyro.attitude();
    // The sensor's right-handed attitude in the scene's handedness: (x, y, -z, -w).
    const glm::quat attitude(-raw.w, raw.x, raw.y, -raw.z);
    // The first reading serves as its own predecessor, giving no turn; otherwise the item would
    // jump by the phone's entire attitude.
    if (!_gyroInitialized) {
        _gyroInitialized = true;
        _gyroAttitudePrev = attitude;
    }
    // The inner product is the turn since the previous frame, and the outer inverse reverses it so
    // that the item trails the phone.
    const glm::quat delta = kiln::Inverse(kiln::Inverse(_gyroAttitudePrev) * attitude);
    _gyroAttitudePrev = attitude;
    const glm::vec3 e = WrappedEuler(delta);
    // The x angle is negated once more after the inversion, while y and z keep the reversed sign.
    const glm::quat turn = kiln::QuaternionFromEuler({-e.x, e.y, e.z});
    // Adds the scaled turn on top of the lag already built up: a 10 degree turn contributes 6
    // degrees.
    _itemLocalRotOffset = kiln::Slerp(glm::quat(1, 0, 0, 0), turn, kGyroFollow) * _itemLocalRotOffset;
}

// The types are gathered into flags first, so each clean-up runs at most once; several entries of
// one type do not give an object extra draws. Clipboards are emptied without a draw, while the
// other phenomena each depend on their own.
void Controller::UndoAllParanormal(const std::vector<EvidenceCapture::FocalEvidence>& evidences) {
    bool clipboard = false;
    bool handprint = false;
    bool ghost = false;
    bool orb = false;
    for (const EvidenceCapture::FocalEvidence& evidence : evidences) {
        const std::string& type = evidence.type;
        clipboard = clipboard || type == "clipboard";
        handprint = handprint || type == "handprint";
        ghost = ghost || type == "ghost" || type == "ghosthead" || type == "ghostbody" ||
                type == "ghostfoot" || type == "ghosthand";
        orb = orb || type == "ghostorb" || type == "ghosttrail";
    }
    if (clipboard) {
        EmptyClipboards();
    }
    if (orb || handprint || ghost) {
        for (kiln::GameObject* object : engine().FindGameObjectsWithTag("GhostInteraction")) {
            auto* area = object->GetComponent<GhostInteraction>();
            if (UndoChance() && area != nullptr) {
                area->lifetime = -1;
            }
        }
    }
    if (orb) {
        for (kiln::GameObject* object : engine().FindGameObjectsWithTag("GhostEffects")) {
            if (UndoChance()) {
                engine().Destroy(*object);
            }
        }
    }
    if (ghost) {
        HideGhosts();
    }
    if (handprint) {
        RemoveHandprints();
    }
}

// Draws from 101 to 999 succeed, 899 of 1000, so roughly one object in ten survives. Every call is
// a fresh draw.
bool Controller::UndoChance() {
    return engine().random().Range(0, 1000) > kUndoThreshold;
}

void Controller::EmptyClipboards() {
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
        const auto* item = object->GetComponent<Equipment>();
        if (item != nullptr && item->clipboard && item->inkWriting) {
            item->inkWriting->SetText("");
        }
    }
}

void Controller::HideGhosts() {
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("GhostEntity")) {
        if (!UndoChance()) {
            continue;
        }
        auto* ghost = object->GetComponent<GhostEntity>();
        if (ghost == nullptr) {
            continue;
        }
        // A photo-only ghost is destroyed, whereas others stay in the scene hidden, so that
        // AppearGhost can bring the live one back.
        if (ghost->staticPhotoOnly) {
            engine().Destroy(*object);
            continue;
        }
        if (GhostEntityAnimator* look = ghost->animatorScript.get()) {
            look->visibility = 0;
        }
        ghost->gone = true;
    }
}

void Controller::RemoveHandprints() {
    for (const kiln::Ref<Waypoint>& node : waypoints) {
        if (!node || !node->placedHandprint || !UndoChance()) {
            continue;
        }
        // Cleared whether or not the print object still exists, so the node no longer counts as
        // carrying one.
        node->placedHandprint = false;
        if (node->myHandprint) {
            engine().Destroy(node->myHandprint->gameObject());
        }
    }
}

// Moves the ghost to the floor point of the node nearest the camera, not to the node itself; an
// empty graph leaves it where it is.
void Controller::HereGhost() {
    const kiln::Ref<Waypoint> node = GetClosestWaypoint(CameraPosition(), waypoints);
    if (!node || !ghostScript) {
        return;
    }
    ghostScript->transform().SetPosition(node->floor);
}

void Controller::ChangeGhost() {
    if (!ghostScript || !dropdown) {
        return;
    }
    const kiln::ui::Dropdown& choice = *dropdown;
    const int index = choice.value();
    if (index < 0 || static_cast<std::size_t>(index) >= choice.options().size()) {
        log().Warning("Controller: the ghost selector names no action; the ghost goes on as it was");
        return;
    }
    // The option's text itself becomes the action, so renaming a dropdown entry changes what the
    // ghost is told to do. It is set before GeneratePath so that the new path is made under the
    // new action.
    ghostScript->doing = choice.options()[static_cast<std::size_t>(index)].text;
    ghostScript->GeneratePath();
}

void Controller::ReplaceItems() {
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
        if (auto* item = object->GetComponent<Equipment>()) {
            item->ReturnToDesk();
        }
    }
    // Every item is back on the desk, so the hand and the off-hand slots hold nothing now.
    heldEquipment = nullptr;
    Offhand* slots = nullptr;
    if (mainUI && mainUI->offhandUI) {
        slots = mainUI->offhandUI->GetComponentInChildren<Offhand>(true);
    }
    // The whole scene is searched only if the phone's own off-hand panel yields no Offhand.
    if (slots == nullptr) {
        slots = engine().FindObjectOfType<Offhand>();
    }
    if (slots != nullptr) {
        slots->Clear();
    }
}

}  // namespace wispdeck
