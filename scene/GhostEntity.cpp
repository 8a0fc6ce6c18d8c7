/*
 * Runs the ghost from its start to its pose in each frame. Start finds the camera and the
 * Controller, picks a type from a seed, chooses a first action and then builds the model as a
 * child. Each Update first runs GhostMechanics, which counts down the event timers, fades the
 * ghost near the camera and moves it; crouching, scaling and posing follow. The string doing
 * selects both the movement and the animation, while gone and the animator's visibility carry the
 * fading. A photo-only copy skips the events, the fading and the walking.
 */
#include "scene/GhostEntity.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostEntityAnimator.h"
#include "scene/Waypoint.h"
#include "state/GameTicks.h"
#include "state/Location.h"
#include "state/MoonPhase.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

constexpr float kFadeRange = 5;
constexpr float kEffectRange = 10;
// Matches the formula in Crouch, where the target reaches 0 at a distance of 4, so it does not
// jump when a ceiling leaves the ray's reach.
constexpr float kCeilingProbe = 4;

// The yaw, in degrees, that faces along a horizontal offset; nullopt for none, which keeps the yaw.
std::optional<float> YawToward(glm::vec3 offset) {
    if (offset.x == 0 && offset.z == 0) {
        return std::nullopt;
    }
    // Taking x first measures from +z: an offset of (1, 0, 0) gives 90 and (0, 0, 1) gives 0.
    return glm::degrees(std::atan2(offset.x, offset.z));
}

}  // namespace

// Adds the year, the month and the low five bits of each token character. June 2024 with the token
// a1 gives 2024 + 6 + 1 + 17 = 2048. The day is left out, so the seed holds for a whole month, and
// tokens with the same characters in another order share one.
std::int32_t GhostEntity::TypeSeed(std::int64_t lastValidTime, const std::string& token) {
    const std::chrono::year_month_day date(
        std::chrono::floor<std::chrono::days>(GameTicks::ToDate(lastValidTime)));
    std::int32_t seed =
        static_cast<int>(date.year()) + static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
    // The token is ASCII (a map cell's hex digits, or "NONE"), so a byte is its UTF-16 code.
    for (const char c : token) {
        seed += static_cast<std::int32_t>(static_cast<unsigned char>(c) & 31u);
    }
    return seed;
}

void GhostEntity::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            _camera = *camera;
        }
    }
    appearCheckTime = maxCheck;
    changeCheckTime = maxCheck;
    printCheckTime = maxCheck;
    smackCheckTime = maxCheck;
    effectCheckTime = maxCheck;
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        controlScript = hub->GetComponent<Controller>();
    }
    if (!controlScript) {
        log().Warning("GhostEntity: no Controller on an object named \"Controller\"; the ghost stands still");
    }
    SaveManager* save = controlScript ? controlScript->saveScript.get() : nullptr;
    if (save != nullptr && save->moonScript) {
        moonAmt = MoonPhase::GetPhase(GameTicks::ToDate(TimeManager::GetTime()));
    }
    // For a live ghost this reseeds the shared generator, so the first action and path drawn below
    // follow from the same seed as the type.
    PickType();
    if (!staticPhotoOnly) {
        UpdateAction();
        if (TestMode()) {
            myPath.clear();
            currentPath = 0;
        }
    }
    speed = 1;
    MakeModel();
    gone = true;
    if (animatorScript) {
        animatorScript->vanish = true;
    }
}

void GhostEntity::PickType() {
    if (staticPhotoOnly) {
        // A copy takes the type the live ghost holds at this moment, so the live one has to pick
        // first for the two to match.
        const GhostEntity* live = controlScript ? controlScript->ghostScript.get() : nullptr;
        myGhostType = live != nullptr ? live->myGhostType : 0;
        return;
    }
    const SaveManager* save = controlScript ? controlScript->saveScript.get() : nullptr;
    const Location* location = controlScript ? controlScript->locationScript.get() : nullptr;
    const std::int64_t lastValidTime = save != nullptr ? save->gameData.lastValidTime : 0;
    engine().random().InitState(TypeSeed(lastValidTime, location != nullptr ? location->token : "NONE"));
    myGhostType = engine().random().Range(0, static_cast<int>(ghostPrefabs.size()));
    if (engine().runModes().isEditor) {
        myGhostType = testingGhost;
    }
}

void GhostEntity::MakeModel() {
    // An index out of range or an empty template leaves the ghost without a model. animatorScript
    // then stays unset, which is why the later methods test it.
    if (myGhostType < 0 || myGhostType >= static_cast<int>(ghostPrefabs.size()) ||
        !ghostPrefabs[static_cast<std::size_t>(myGhostType)]) {
        myGhostType = 0;
        return;
    }
    kiln::GameObject& model =
        engine().Instantiate(ghostPrefabs[static_cast<std::size_t>(myGhostType)], transform().position(),
                             transform().rotation(), &transform());
    animatorScript = model.GetComponent<GhostEntityAnimator>();
    if (animatorScript) {
        animatorScript->ghostScript = *this;
    } else {
        log().Warning("GhostEntity: the model '{}' has no GhostEntityAnimator", model.name());
    }
}

bool GhostEntity::TestMode() const {
    return controlScript && controlScript->testMode;
}

std::vector<kiln::Ref<Waypoint>> GhostEntity::Nodes() const {
    return controlScript ? controlScript->waypoints : std::vector<kiln::Ref<Waypoint>>{};
}

glm::vec3 GhostEntity::CameraPosition() const {
    return _camera ? _camera->transform().position() : transform().position();
}

void GhostEntity::Update() {
    GhostMechanics();
    const float frameTime = engine().time().deltaTime();
    Crouch(frameTime);
    if (animatorScript && animatorScript->tall) {
        const float scale = 0.8f - crouchAmt / 5;
        animatorScript->transform().SetLocalScale({scale, scale, scale});
    }
    if (staticPhotoOnly) {
        SnapToSurface();
    }
    PoseModel();
}

void GhostEntity::GhostMechanics() {
    const float frameTime = engine().time().deltaTime();
    appearCheckTime -= frameTime;
    changeCheckTime -= frameTime;
    printCheckTime -= frameTime;
    smackCheckTime -= frameTime;
    effectCheckTime -= frameTime;
    if (staticPhotoOnly) {
        return;
    }
    // Events come first because a change of action rewrites doing and the path, which the steps
    // below read in the same frame.
    RunEvents();
    if (_camera) {
        const float distance = glm::distance(transform().position(), CameraPosition());
        // Half the distance to the camera, held between 0.5 and 2: at 3 m the speed is 1.5, and
        // from 4 m outward it stays at 2.
        speed = kiln::Clamp(0.5f * distance, 0.5f, 2.0f);
    }
    FadeAndVisibility(frameTime);
    // Facing has to precede Home, which steps along the ghost's forward direction.
    if (doing == "looking" || doing == "homing") {
        FaceCamera();
    }
    if (doing == "homing") {
        Home();
    }
    WalkPath();
}

bool GhostEntity::EventFires(float probability, float moonAdd) {
    const int r = engine().random().Range(0, 1000);
    // With probability 50, moonAdd 20 and moonAmt 0.5 the bar is 60, so a draw of 59 fires and one
    // of 60 does not.
    return static_cast<double>(probability) + moonAmt * static_cast<double>(moonAdd) > static_cast<double>(r);
}

void GhostEntity::RunEvents() {
    kiln::Random& random = engine().random();
    // Each block draws a new wait whether or not its event fires, so a failed roll is not tried
    // again on the next frame.
    if (effectCheckTime <= 0) {
        if (EventFires(effectProbability, moonEffectAdd) && gone) {
            ReleaseEffect();
        }
        effectCheckTime = random.Range(minCheck, maxCheck);
    }
    if (changeCheckTime <= 0) {
        if (EventFires(changeProbability, moonChangeAdd)) {
            UpdateAction();
        }
        changeCheckTime = random.Range(minCheck, maxCheck);
    }
    if (printCheckTime <= 0) {
        if (EventFires(printProbability, moonPrintAdd)) {
            MarkClosestHandprint();
        }
        printCheckTime = random.Range(minCheck, maxCheck);
    }
    if (smackCheckTime <= 0) {
        if (EventFires(smackProbability, moonSmackAdd)) {
            AttemptEquipmentSmack();
        }
        smackCheckTime = random.Range(minCheck, maxCheck);
    }
    if (appearCheckTime <= 0) {
        if (EventFires(appearProbability, moonAppearAdd) && controlScript) {
            controlScript->AppearGhost();
        }
        appearCheckTime = random.Range(minCheck, maxCheck);
    }
}

void GhostEntity::ReleaseEffect() {
    if (!controlScript || !effectPrefab) {
        return;
    }
    const kiln::Ref<Waypoint> node = controlScript->GetRandomWaypointInRange(
        kEffectRange, transform().position(), controlScript->waypoints);
    if (!node) {
        return;
    }
    kiln::GameObject& cloud = engine().Instantiate(effectPrefab, node->floor, transform().rotation());
    GhostEffectArea* area = cloud.GetComponent<GhostEffectArea>();
    if (area == nullptr) {
        log().Warning("GhostEntity: the effect '{}' has no GhostEffectArea", cloud.name());
        return;
    }
    kiln::Random& random = engine().random();
    // The lifespan has to be in place before the cloud's first Update, which destroys it at zero
    // or below.
    area->lifespan = random.Range(10.0f, 100.0f);
    area->orbSpawnRate = random.Range(1.0f, 5.0f);
    area->orbSpawnDistance = random.Range(0.025f, 0.1f);
    area->trailSpawnRate = random.Range(0.1f, 1.0f);
    area->trailSpawnDistance = random.Range(0.025f, 0.1f);
}

void GhostEntity::FadeAndVisibility(float frameTime) {
    GhostEntityAnimator* look = animatorScript.get();
    if (look == nullptr) {
        return;
    }
    if (!gone && _camera) {
        const float distance = glm::distance(transform().position(), CameraPosition());
        if (distance <= kFadeRange) {
            // At 3 m from the camera visibility falls by 0.4 a second, far more than the 0.002 it
            // regains below.
            look->visibility += (kFadeRange - distance) * -0.2f * frameTime;
        }
    }
    // Falling below zero turns a shown ghost into a gone one, and nothing in this method turns it
    // back. Test mode keeps it from going.
    if (look->visibility < 0 && !TestMode()) {
        look->visibility = 0;
        gone = true;
    }
    if (gone) {
        look->visibility += 0.005f * frameTime;
        look->vanish = true;
        look->maxVisibility = 1;
    } else {
        look->visibility += 0.002f * frameTime;
        look->vanish = false;
    }
}

void GhostEntity::FaceCamera() {
    if (const std::optional<float> yaw = YawToward(CameraPosition() - transform().position())) {
        transform().SetEulerAngles({0, *yaw, 0});
    }
}

void GhostEntity::Home() {
    // At speed 1 and a fixed step of 0.02 s this is 0.04: the ghost moves 0.04 m forward and
    // closes 4 percent of the height gap to the player's floor. The clamp keeps a large step from
    // overshooting that height.
    const float step = 2 * speed * engine().time().fixedDeltaTime();
    glm::vec3 position = transform().position() + transform().forward() * step;
    const float floorY = controlScript ? controlScript->playerFloor.y : 0.0f;
    position.y = kiln::Lerp(position.y, floorY, kiln::Clamp01(step));
    transform().SetPosition(position);
}

void GhostEntity::WalkPath() {
    if (myPath.empty()) {
        return;
    }
    const float fixedStep = engine().time().fixedDeltaTime();
    if (currentPath < 0 || currentPath >= static_cast<int>(myPath.size())) {
        currentPath = 0;
    }
    const glm::vec3 goal = myPath[static_cast<std::size_t>(currentPath)];
    const glm::vec3 position = kiln::MoveTowards(transform().position(), goal, speed * fixedStep);
    transform().SetPosition(position);
    const glm::vec3 left = goal - position;
    if (glm::dot(left, left) < 1e-10f) {
        ++currentPath;
        // A new path is built on reaching the next-to-last point: with four points, arriving at
        // index 2 makes currentPath 3, which equals size - 1. The last point is walked to only
        // when it is the sole one.
        if (currentPath >= static_cast<int>(myPath.size()) - 1) {
            GeneratePath();
        }
    }
    // GeneratePath may have left the path empty, for instance when the action is standing, so the
    // index is checked again.
    if (currentPath >= static_cast<int>(myPath.size())) {
        return;
    }
    const glm::vec3 next = myPath[static_cast<std::size_t>(currentPath)];
    if (const std::optional<float> yaw = YawToward(next - transform().position())) {
        const float turned =
            kiln::LerpAngle(transform().eulerAngles().y, *yaw, kiln::Clamp01(speed * fixedStep));
        transform().SetEulerAngles({0, turned, 0});
    }
}

void GhostEntity::Crouch(float frameTime) {
    float target = 0;
    if (auto* physics = engine().FindService<kiln::PhysicsWorld>()) {
        kiln::RaycastHit hit;
        if (physics->Raycast(transform().position(), {0, 1, 0}, kCeilingProbe,
                             engine().layers().GetMask({"ARMesh"}), &hit)) {
            // A ceiling 2 m up or lower gives 1, one at 3 m gives 0.5 and one at 4 m gives 0, as
            // does no hit. crouchAmt then eases toward this by about 30 percent of the gap a
            // second.
            target = 1 - 0.5f * kiln::Clamp(hit.distance - 2, 0.0f, 2.0f);
        }
    }
    crouchAmt += (target - crouchAmt) * kiln::Clamp01(0.3f * frameTime);
}

void GhostEntity::SnapToSurface() {
    auto* physics = engine().FindService<kiln::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    kiln::RaycastHit hit;
    // Starting 3 m up and reaching 10 m down finds a surface from 3 m above the copy to 7 m below
    // it.
    if (physics->Raycast(transform().position() + glm::vec3(0, 3, 0), {0, -1, 0}, 10,
                         engine().layers().GetMask({"ARMesh"}), &hit)) {
        transform().SetPosition(hit.point);
    }
}

void GhostEntity::PoseModel() {
    if (!animatorScript || !animatorScript->myAnimator || !animatorScript->myAnimator->hasController()) {
        return;
    }
    kiln::Animator& animator = *animatorScript->myAnimator;
    const bool idle = doing == "looking" || doing == "standing";
    const bool walking = doing == "homing" || doing == "pursuing" || doing == "wandering";
    // Any other value of doing, such as an empty string before the first action, leaves the
    // animator as it was.
    if (!idle && !walking) {
        return;
    }
    animator.SetFloat("Speed", speed);
    animator.SetFloat("Crouch", crouchAmt);
    animator.SetBool("Idle", idle);
    animator.SetBool("Walking", walking);
}

}  // namespace wispdeck
