/*
 * Runs an item of equipment through its states: on the desk, held, set down, on a tripod, or
 * parked in the bar. Update refreshes timers and tool effects, then settles, seats and snaps the
 * item and decides whether it is drawn; LateUpdate afterwards freezes a held or parked item and
 * turns its collision off. The hub's heldEquipment says which item is held, while onDesk, pickedUp
 * and timeTillSettle carry the rest between frames. Collisions can bring a loose item back to the
 * desk, and triggers light candles and take ghost readings.
 */
#include "scene/Equipment.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RawImage.h"
#include "phone/Tutorial.h"
#include "scene/ActiveSwitch.h"
#include "scene/Controller.h"
#include "scene/GhostInteraction.h"
#include "scene/RoomAnchor.h"
#include "scene/SoundEffect.h"
#include "scene/Tripod.h"

namespace wispdeck {

namespace {

// The extra downward pull of a free item with `gravity`, taken off its velocity once a frame.
constexpr float kExtraFall = 0.03f;
// Slower than 0.1 m/s an item only rolls or slides: no clatter.
constexpr float kClatterSpeedSquared = 0.01f;
// Degrees per fixed step the tutorial's marker turns.
constexpr float kMarkerSpin = 100;
// How far a placed motion sensor's seat is looked for along its placing ray.
constexpr float kSeatReach = 100;
// An item that passed through a scanned surface is looked for short of where it now lies.
constexpr float kSnapShare = 0.9f;
// A tripod's floor is looked for from this far above its item, this far down.
constexpr float kTripodProbeRise = 2;
constexpr float kTripodProbeReach = 10;
// Where the player or a live camera looks at an item, and how near it counts as seen anyway.
constexpr glm::vec3 kViewOffset{0, 0.5f, 0};
constexpr float kViewSize = 1;
// About once in ten seconds of physics steps a restless spot writes on an empty page.
constexpr float kInkMotion = 5;
// Two draws in a thousand succeed, so a page waits about 500 steps on average: ten seconds at 50
// steps a second.
constexpr int kInkDraws = 1000;
constexpr int kInkChance = 2;
constexpr const char* kInkWord = "MURDER";

float Fall(float level, float by) {
    return std::max(level - by, 0.0f);
}

// Onto a surface the way a placed item lies on it: looking along its normal, then tipped onto its base.
void Seat(kiln::Transform& transform, const kiln::RaycastHit& hit) {
    // The position has to be set first: LookAt aims from where the transform stands, so only from
    // hit.point does the target hit.point + hit.normal lie exactly along the normal.
    transform.SetPosition(hit.point);
    transform.LookAt(hit.point + hit.normal);
    transform.Rotate(glm::vec3(90, 0, 0), kiln::Space::Self);
}

}  // namespace

void Equipment::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        _camera = renderer->mainCamera();
    }
    // With no hub found, IsHeld stays false and UpdateVisibility leaves the renderers as they are.
    if (kiln::GameObject* hubObject = engine().Find("Controller")) {
        controlScript = hubObject->GetComponent<Controller>();
    }
    // The pose ReturnToDesk puts the item back to.
    startPos = transform().position();
    startRot = transform().eulerAngles();
    CreateAnchor();
    if (kiln::Rigidbody* body = rb.get()) {
        // A centre of mass 1 cm lower makes the item less ready to topple.
        body->SetCenterOfMass(body->centerOfMass() + glm::vec3(0, -0.01f, 0));
    }
    PrepareLiveCamera();
    timeTillSettle = 0;
    onDesk = true;
}

void Equipment::Update() {
    FollowSpawn();
    UpdateLighterFlame();
    SpinTutorialMarker();
    UpdateClipboardBoo();
    UpdateClipboardInk();
    UpdateLiveCameraFeeds();
    RunTimers();
    RunTenSecondChecks();
    UpdateSoundOcclusion();
    UpdateUvBeam();
    ScanForMotion();
    UpdateDowsing();
    UpdateCompassNeedle();
    UpdateCandleFlame();
    UpdateEmfReader();
    if (parked) {
        // Out of the room in its slot: left where the bar parks it, undrawn.
        SetRenderers(false);
        return;
    }
    // The order matters: Settle may unfreeze the body, and the tripod and motion steps after it
    // freeze it again. Visibility comes last so that it judges the position the item has just been
    // given.
    Settle();
    HoldOnTripod();
    SeatMotionSensor();
    SnapToSurface();
    UpdateVisibility();
}

// Until its first pickup the item copies its spawn's pose every frame, so it follows a desk that
// moves. ReturnToDesk clears pickedUp, which starts this again.
void Equipment::FollowSpawn() {
    const kiln::GameObject* spawn = mySpawn.get();
    if (pickedUp || spawn == nullptr) {
        return;
    }
    transform().SetPosition(spawn->transform().position());
    transform().SetEulerAngles(spawn->transform().eulerAngles());
}

void Equipment::SpinTutorialMarker() {
    kiln::GameObject* marker = tutorialDigitalTarget.get();
    if (marker == nullptr) {
        return;
    }
    marker->SetActive(Tutorial::inTutorial);
    if (!Tutorial::inTutorial) {
        return;
    }
    kiln::Transform& spun = marker->transform();
    const glm::vec3 angles = spun.localEulerAngles();
    spun.SetLocalEulerAngles({angles.x, angles.y + kMarkerSpin * engine().time().fixedDeltaTime(), angles.z});
}

void Equipment::RunTimers() {
    const float dt = engine().time().deltaTime();
    timeToKeepLit -= dt;
    timeToKeepThrown -= dt;
    SetActive(toolLit, timeToKeepLit > 0);
    SetActive(toolThrown, timeToKeepThrown > 0);
    cooldown -= dt;
    // Readings fall by one a second and stop at 0: a level of 3 is gone three seconds after the
    // last trigger contact renewed it.
    emfAmount = Fall(emfAmount, dt);
    windAmount = Fall(windAmount, dt);
    motionAmount = Fall(motionAmount, dt);
}

void Equipment::Settle() {
    if (timeTillSettle <= 0) {
        return;
    }
    // Movement refills the timer, capped at 1, and time drains it, so it runs out only after about
    // a second of near stillness. With 0.4 left, movement 0.5 and a frame of 0.02 s it becomes 0.9
    // - 0.02 = 0.88; at rest it would be 0.38.
    timeTillSettle = std::min(timeTillSettle + GetMovement(), 1.0f) - engine().time().deltaTime();
    if (kiln::Rigidbody* body = rb.get()) {
        body->SetFrozen(false);
    }
}

void Equipment::HoldOnTripod() {
    if (!myTripod) {
        return;
    }
    if (kiln::Rigidbody* body = rb.get()) {
        body->SetFrozen(true);
    }
    // RunTimers has already run this frame, so toolThrown goes off at the next Update.
    timeToKeepThrown = 0;
}

// Away from the desk a motion sensor is frozen at all times and, unless held, put back each frame
// where its placing ray meets a surface. That way it follows the scanned mesh as the mesh changes.
// If the ray misses, it stays where it is.
void Equipment::SeatMotionSensor() {
    if (!motion || onDesk) {
        return;
    }
    if (kiln::Rigidbody* body = rb.get()) {
        body->SetFrozen(true);
    }
    timeToKeepThrown = 0;
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (IsHeld() || physics == nullptr) {
        return;
    }
    kiln::RaycastHit hit;
    if (physics->Raycast(placedOriginPosition, kiln::Normalize(placedOriginRotation), kSeatReach,
                         engine().layers().GetMask({"ARMesh", "ToolDesk"}), &hit)) {
        Seat(transform(), hit);
    }
}

void Equipment::SnapToSurface() {
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (motion || onDesk || IsHeld() || physics == nullptr) {
        return;
    }
    const std::uint32_t scanned = engine().layers().GetMask({"ARMesh"});
    kiln::RaycastHit hit;
    const glm::vec3 here = transform().position();
    if (!myTripod) {
        // A hit on the way from the placing point to the item means that it has gone through a
        // surface, and it is seated on that surface. For an item 2 m away the ray covers 1.8 m, so
        // the surface it is lying on does not normally count.
        const glm::vec3 toItem = here - placedOriginPosition;
        if (physics->Raycast(placedOriginPosition, toItem, kSnapShare * glm::length(toItem), scanned, &hit)) {
            Seat(transform(), hit);
        }
        return;
    }
    // Starting 2 m up finds a floor that has risen above the item; the 10 m reach ends 8 m below
    // it. The item then stands distToGround above the hit: a floor at -1.2 and a distance of 0.9
    // give a height of -0.3.
    if (physics->Raycast(here + glm::vec3(0, kTripodProbeRise, 0), {0, -1, 0}, kTripodProbeReach, scanned,
                         &hit)) {
        transform().SetPosition({here.x, hit.point.y + distToGround, here.z});
    }
}

void Equipment::UpdateVisibility() {
    Controller* hub = controlScript.get();
    if (hub == nullptr) {
        return;
    }
    if (onDesk) {
        SetRenderers(hub->playerViewingToolDesk);
        // Only switches the pictures off; while the player watches the desk they keep the state
        // they have.
        if (liveCamera && !hub->playerViewingToolDesk) {
            SetPictures(false);
        }
        return;
    }
    const bool held = IsHeld();
    const kiln::Camera* eye = _camera.get();
    const bool seenByPlayer = held || (eye != nullptr && hub->IsObjectInView(eye->gameObject(), gameObject(),
                                                                             kViewOffset, true, kViewSize));
    bool seenByCamera = false;
    for (const kiln::Ref<Equipment>& placed : hub->placedCameras) {
        const Equipment* camera = placed.get();
        // A live camera is tested along its backward axis, hence the false. A placed camera also
        // counts as seen by itself: the point tested is 0.5 from its own position, inside
        // kViewSize.
        if (camera != nullptr && camera->liveCamera &&
            hub->IsObjectInView(camera->gameObject(), gameObject(), kViewOffset, false, kViewSize)) {
            seenByCamera = true;
            break;
        }
    }
    // What only a live camera sees is drawn for the desk's monitor, while the player watches it there.
    const bool onlyOnMonitor = !seenByPlayer && seenByCamera;
    const bool drawn = onlyOnMonitor ? hub->playerViewingToolDesk : seenByPlayer;
    SetRenderers(drawn);
    Tripod* tripod = myTripod ? myTripod->GetComponent<Tripod>() : nullptr;
    if (liveCamera) {
        // A live camera off its tripod shows no pictures, even in the player's hand.
        SetPictures(tripod != nullptr && (onlyOnMonitor ? hub->playerViewingToolDesk : seenByPlayer));
    }
    if (tripod != nullptr) {
        tripod->SetRenderers(drawn);
    }
    if (held) {
        // The first clatter after a hold raises this to 2 and plays at half volume. pickedUp ends
        // FollowSpawn and lets the item make noise at all.
        noisesMade = 1;
        pickedUp = true;
    }
}

void Equipment::SetRenderers(bool visible) {
    SetDrawn(renderers, visible);
}

void Equipment::SetPictures(bool visible) {
    SetObjectActive(cameraImage, visible);
    SetObjectActive(renderImage, visible);
    SetObjectActive(detectionImage, visible);
}

void Equipment::LateUpdate() {
    kiln::Rigidbody* body = rb.get();
    if (parked) {
        // Parked in a slot it is out of play: nothing moves it, nothing touches or hits it.
        if (body != nullptr) {
            body->SetFrozen(true);
        }
        SetCollision(false);
        return;
    }
    if (!IsHeld()) {
        SetCollision(true);
        // Applied once a frame: at 60 frames a second it adds 1.8 m/s of fall speed each second.
        if (gravity && body != nullptr) {
            body->SetVelocity(body->velocity() - glm::vec3(0, kExtraFall, 0));
        }
        return;
    }
    if (body != nullptr) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
        body->SetFrozen(true);
    }
    SetCollision(false);
    const Controller* hub = controlScript.get();
    const kiln::GameObject* hand = hub == nullptr ? nullptr : hub->itemHolder.get();
    // Centred only once it is a child of the hand; under another parent, a zero local pose would
    // move the item onto that parent instead.
    if (hand != nullptr && transform().parent() == &hand->transform()) {
        transform().SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
    }
    onDesk = false;
    noisesMade = 1;
    timeTillSettle = 0;
}

void Equipment::OnDestroy() {
    // The holder is an object of its own: left behind, it would stay anchored in the room for good.
    if (kiln::GameObject* holder = myAnchor.get(); holder != nullptr && !holder->markedForDestroy()) {
        engine().Destroy(*holder);
    }
    myAnchor = nullptr;
    ReleaseReadings();
}

void Equipment::OnCollisionEnter(const kiln::Collision& collision) {
    const glm::vec3 speed = collision.relativeVelocity();
    // Compares squares to spare a root. Items never picked up stay silent, so the desk's own
    // equipment does not clatter as it comes to rest.
    if (glm::dot(speed, speed) <= kClatterSpeedSquared || !pickedUp) {
        return;
    }
    noisesMade += 1;
    if (!mySoundPrefab) {
        return;
    }
    kiln::GameObject& sound =
        engine().Instantiate(mySoundPrefab, transform().position(), transform().rotation());
    // Each clatter after a hold or a knock is quieter than the last: half, a third, a quarter...
    const SoundEffect* effect = sound.GetComponent<SoundEffect>();
    kiln::AudioSource* source = effect != nullptr && effect->mySource
                                    ? effect->mySource.get()
                                    : sound.GetComponent<kiln::AudioSource>();
    if (source != nullptr) {
        source->SetVolume(source->volume() / static_cast<float>(noisesMade));
    }
}

void Equipment::OnCollisionStay(const kiln::Collision& collision) {
    const kiln::GameObject& other = collision.gameObject();
    const kiln::Rigidbody* body = rb.get();
    const bool free = body != nullptr && !body->frozen();
    // Moving items keep their settle timer up, so touching the desk returns an item only once it
    // has lain almost still. A frozen body, as on a tripod or in the hand, is not returned.
    if (!onDesk && other.CompareTag("ToolDesk") && timeTillSettle <= 0 && free) {
        ReturnToDesk();
    }
    if (onDesk && other.CompareTag("ARMesh")) {
        onDesk = false;
    }
}

void Equipment::OnTriggerEnter(kiln::Collider& other) {
    if (!candle) {
        return;
    }
    const Equipment* source = other.gameObject().GetComponentInParent<Equipment>();
    if (source == nullptr || source == this || !source->IsHeld()) {
        return;
    }
    if (!source->lighter && !(source->candle && source->flameLit)) {
        return;
    }
    // Counted only on the change from unlit to lit, so a second touch of the flame does not add to
    // the total.
    if (!flameLit) {
        if (Controller* hub = controlScript.get()) {
            hub->totalLitCandles += 1;
        }
    }
    flameLit = true;
}

void Equipment::OnTriggerStay(kiln::Collider& other) {
    if (!other.gameObject().CompareTag("GhostInteraction")) {
        return;
    }
    GhostInteraction* area = other.gameObject().GetComponentInParent<GhostInteraction>();
    if (area == nullptr) {
        return;
    }
    lastGhostScript = *area;
    // Overwrites the levels at each contact, downwards as well; once contact ends, RunTimers lets
    // them fade.
    emfAmount = area->emfAmount;
    motionAmount = area->motionAmount;
    windAmount = area->windAmount;
    kiln::TextMesh* ink = inkWriting.get();
    if (!clipboard || ink == nullptr || !ink->text().empty() || area->motionAmount <= kInkMotion) {
        return;
    }
    if (inkRandom.Range(0, kInkDraws) < kInkChance) {
        ink->SetText(kInkWord);
    }
}

// Moves the item under a fresh holder at its present pose. The holder is placed before it is
// anchored and before the item joins it, so the anchor is made where the item is. Any earlier
// holder is removed first, which makes repeated calls harmless.
void Equipment::CreateAnchor() {
    RemoveAnchor();
    kiln::GameObject& holder = engine().CreateObject("Holder");
    holder.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    RoomAnchor::Replace(holder);
    transform().SetParent(&holder.transform(), true);
    myAnchor = holder;
}

void Equipment::RemoveAnchor() {
    kiln::GameObject* holder = myAnchor.get();
    myAnchor = nullptr;
    if (holder == nullptr) {
        return;
    }
    // The item leaves the holder before the holder is destroyed. An item that already has another
    // parent, such as the hand, keeps it.
    if (transform().parent() == &holder->transform()) {
        transform().SetParent(nullptr, true);
    }
    RoomAnchor::Remove(*holder);
    engine().Destroy(*holder);
}

// Ends the item's stay in the room. The old anchor goes before the pose changes and the new one is
// made after it, so the new holder stands at the desk pose. A live camera also leaves
// placedCameras, and so stops counting as a viewer in UpdateVisibility.
void Equipment::ReturnToDesk() {
    RemoveAnchor();
    if (kiln::GameObject* tripod = myTripod.get()) {
        engine().Destroy(*tripod);
    }
    myTripod = nullptr;
    if (Controller* hub = controlScript.get()) {
        const kiln::Ref<Equipment> self(*this);
        std::erase(hub->placedCameras, self);
    }
    transform().SetPosition(startPos);
    transform().SetEulerAngles(startRot);
    onDesk = true;
    timeTillSettle = 0;
    pickedUp = false;
    CreateAnchor();
}

bool Equipment::IsHeld() const {
    const Controller* hub = controlScript.get();
    return hub != nullptr && hub->heldEquipment.get() == this;
}

void Equipment::SetCollision(bool active) {
    for (const kiln::Ref<kiln::BoxCollider>& collider : colliders) {
        if (kiln::BoxCollider* box = collider.get()) {
            box->SetEnabled(active);
        }
    }
}

void Equipment::ResetVariables() {
    noisesMade = 1;
    onDesk = false;
    // A timer of 1 makes the next Settle unfreeze the body so that it can drop; a motion sensor
    // gets 0 because it stays frozen where it is put. While the item is still held, LateUpdate
    // sets the timer back to 0.
    timeTillSettle = motion ? 0.0f : 1.0f;
}

// The sum of the squared linear and angular speeds, used by Settle as a measure of unrest: 0.5 m/s
// with a spin of 0.5 rad/s gives 0.25 + 0.25 = 0.5. Without a body the item counts as still.
float Equipment::GetMovement() const {
    const kiln::Rigidbody* body = rb.get();
    if (body == nullptr) {
        return 0;
    }
    const glm::vec3 linear = body->velocity();
    const glm::vec3 angular = body->angularVelocity();
    return glm::dot(linear, linear) + glm::dot(angular, angular);
}

kiln::Color Equipment::GetDarkerColor(kiln::Color color, float amount) {
    // A light brighter than the amount would otherwise go below black.
    return kiln::Color{std::max(color.r - amount, 0.0f), std::max(color.g - amount, 0.0f),
                       std::max(color.b - amount, 0.0f), 1};
}

}  // namespace wispdeck
