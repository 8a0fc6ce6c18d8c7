/*
 * Runs one haunted area: Start sets its lifetime and spawns hidden evidence, and each Update sets
 * that evidence's visibility, counts the lifetime down, follows the graph's height and recomputes
 * three levels. The hub supplies the waypoints and the area lists that decide what is shown.
 * SpawnHiddenEvidence fills the evidence handles and DestroyHiddenEvidence empties them, called
 * from both End and OnDestroy. In the tutorial nothing is spawned and the levels are fixed.
 */
#include "scene/GhostInteraction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/GhostEntity.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Waypoint.h"

namespace wispdeck {

namespace {

// Toward zero, saturated to the 32-bit range; NaN gives 0.
std::int64_t Truncate(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // Clamping is done in double because a float cannot hold 2147483647 exactly and would round it
    // up by one.
    return static_cast<std::int64_t>(std::clamp(std::trunc(static_cast<double>(value)), kLow, kHigh));
}

template <class T>
void Show(const std::vector<kiln::Ref<T>>& objects, bool active) {
    for (const kiln::Ref<T>& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

template <class T>
void DestroyAll(kiln::Engine& engine, std::vector<kiln::Ref<T>>& objects) {
    for (const kiln::Ref<T>& object : objects) {
        if (object) {
            engine.Destroy(*object);
        }
    }
    objects.clear();
}

}  // namespace

std::int32_t GhostInteraction::LevelSeed(glm::vec3 position, float runningTime, int k) {
    // At x 3.7, z -2.2 and 125 seconds the sum is 3 + 2 + k - 2, so 4 for k = 1. Adding in 64 bits
    // cannot overflow, and the cast then wraps to 32. Height is left out, so FollowGraphHeight
    // does not disturb the levels.
    const std::int64_t sum = Truncate(position.x) + Truncate(runningTime / 60) + k + Truncate(position.z);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

float GhostInteraction::LevelFrom(float draw) {
    // A draw of 0.5 gives 2.75 and so level 2, and level 10 needs a draw of about 0.954. A draw of
    // exactly 1 would give 11, hence the upper clamp.
    return std::clamp(std::floor(draw * draw * 11), 0.0f, 10.0f);
}

void GhostInteraction::Start() {
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        if (auto* script = hub->GetComponent<Controller>()) {
            controlScript = *script;
        }
    }
    const float scale = engine().random().Range(3.0f, 6.0f);
    // The tutorial leaves before a lifetime is set. Update returns early there too, so the area
    // does not run out.
    if (Tutorial::inTutorial) {
        return;
    }
    if (!controlScript) {
        log().Warning(
            "GhostInteraction: no Controller on an object named \"Controller\"; the area ends at once");
    }
    transform().SetLocalScale(glm::vec3(scale));
    const float nodes = controlScript ? static_cast<float>(controlScript->waypoints.size()) : 0.0f;
    // 30 waypoints give 60 seconds, and from 50 on the cap of 100 holds. Without a hub this is 0,
    // and the first frame that takes any time ends the area.
    lifetime = std::min(2 * nodes, kMaxLifetime);
    kiln::GameObject& container = engine().CreateObject("Ghost Area Evidences");
    container.transform().SetPosition(transform().position());
    myEvidences = container;
    SpawnHiddenEvidence();
}

kiln::GameObject* GhostInteraction::PlaceEvidence(const kiln::Template& source) {
    kiln::Random& random = engine().random();
    const glm::vec3 euler = kiln::EulerFromQuaternion(random.rotation());
    const float spread = random.Range(0.0f, 0.01f);
    // Checked after both draws, so a missing template uses up as many random numbers as a present
    // one. The offset is an angle triple scaled down: 180 times 0.01 is 1.8 units.
    if (!source) {
        return nullptr;
    }
    kiln::GameObject& made =
        engine().Instantiate(source, transform().position() + euler * spread, glm::quat(1, 0, 0, 0));
    if (myEvidences) {
        made.transform().SetParent(&myEvidences->transform(), true);
    }
    return &made;
}

void GhostInteraction::SpawnHiddenEvidence() {
    if (!ghostPrefab || !orbPrefab || !trailPrefab) {
        log().Warning("GhostInteraction: a hidden-evidence template is missing; the area hides less");
    }
    if (kiln::GameObject* ghost = PlaceEvidence(ghostPrefab)) {
        myGhost = *ghost;
        if (auto* script = ghost->GetComponent<GhostEntity>()) {
            script->staticPhotoOnly = true;
        }
    }
    kiln::Random& random = engine().random();
    const int orbs = random.Range(0, 5);
    for (int i = 0; i < orbs; ++i) {
        if (kiln::GameObject* orb = PlaceEvidence(orbPrefab)) {
            myOrbs.emplace_back(*orb);
            if (auto* script = orb->GetComponent<GhostOrb>()) {
                script->staticPhotoOnly = true;
            }
        }
    }
    const int trails = random.Range(0, 5);
    for (int i = 0; i < trails; ++i) {
        kiln::GameObject* trail = PlaceEvidence(trailPrefab);
        const float flight = random.Range(0.5f, 2.5f);
        if (trail == nullptr) {
            continue;
        }
        myTrails.emplace_back(*trail);
        if (auto* script = trail->GetComponent<GhostLightTrail>()) {
            // At 100 per second the trail's turn timer of 1 runs out in 0.01 seconds, so the path
            // is very jagged. Speed 5 over 0.5 to 2.5 seconds makes it 2.5 to 12.5 units long.
            script->hyperness = 100;
            script->speed = 5;
            script->staticPhotoOnly = true;
            script->lifeTime = flight;
        }
    }
}

void GhostInteraction::SetEvidenceVisibility(bool ghost, bool effects) {
    if (myGhost) {
        myGhost->SetActive(ghost);
    }
    Show(myOrbs, effects);
    Show(myTrails, effects);
}

void GhostInteraction::DestroyHiddenEvidence() {
    if (myGhost) {
        engine().Destroy(*myGhost);
    }
    myGhost = nullptr;
    DestroyAll(engine(), myOrbs);
    DestroyAll(engine(), myTrails);
}

void GhostInteraction::Update() {
    if (Tutorial::inTutorial) {
        emfAmount = windAmount = motionAmount = 10;
        return;
    }
    bool closest = false;
    bool near = false;
    bool ghostGone = false;
    if (controlScript) {
        const kiln::Ref<GhostInteraction> self(*this);
        closest = controlScript->closestGhostArea == self;
        const auto& close = controlScript->closeGhostAreas;
        near = std::find(close.begin(), close.end(), self) != close.end();
        // No live ghost is no ghost that has gone.
        ghostGone = controlScript->ghostScript && controlScript->ghostScript->gone;
    }
    SetEvidenceVisibility(closest && ghostGone, near);
    lifetime -= engine().time().deltaTime();
    // The mark keeps End from running twice. The calls below still run in the frame that ends the
    // area, so they rely on the object outlasting End.
    if (lifetime < 0 && !gameObject().markedForDestroy()) {
        End();
    }
    FollowGraphHeight();
    UpdateLevels();
}

void GhostInteraction::End() {
    if (controlScript) {
        auto& areas = controlScript->ghostAreas;
        areas.erase(std::remove(areas.begin(), areas.end(), kiln::Ref<GhostInteraction>(*this)), areas.end());
    }
    DestroyHiddenEvidence();
    // The container would stay behind empty, one for every area that ever lived.
    if (myEvidences) {
        engine().Destroy(*myEvidences);
    }
    engine().Destroy(gameObject());
}

void GhostInteraction::OnDestroy() {
    // Taken away by anything but its own end, the area still takes its evidence with it.
    DestroyHiddenEvidence();
    if (myEvidences) {
        engine().Destroy(*myEvidences);
    }
}

void GhostInteraction::FollowGraphHeight() {
    if (!controlScript) {
        return;
    }
    const auto& nodes = controlScript->waypoints;
    const int count = static_cast<int>(nodes.size());
    // Only a new highest count moves the area: going from 10 to 8 and back to 10 does nothing. The
    // count is stored before the lookup, so if no waypoint comes back the height waits for further
    // growth.
    if (count <= prevWaypointAmount) {
        return;
    }
    prevWaypointAmount = count;
    if (kiln::Ref<Waypoint> nearest = controlScript->GetClosestWaypoint(transform().position(), nodes)) {
        glm::vec3 position = transform().position();
        position.y = nearest->transform().position().y;
        transform().SetPosition(position);
    }
}

void GhostInteraction::UpdateLevels() {
    kiln::Random& random = engine().random();
    const glm::vec3 position = transform().position();
    const float now = engine().time().time();
    float* levels[] = {&emfAmount, &windAmount, &motionAmount};
    for (int k = 1; k <= 3; ++k) {
        // Each level is the first draw after its own seed, so it comes out the same frame after
        // frame until the minute or the whole-number part of x or z changes.
        random.InitState(LevelSeed(position, now, k));
        *levels[k - 1] = LevelFrom(random.value());
    }
}

}  // namespace wispdeck
