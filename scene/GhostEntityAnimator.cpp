/*
 * Drives a ghost's dissolve by moving the alpha cut-off of its materials toward a target made of a
 * base, a small random offset and the current visibility. A live ghost is animated on each Update,
 * in the order cap, jitter, material step, while a photo-only copy gets its look once in Start.
 * Both then go through ShowFor, which turns the renderers on or off by who can see the ghost.
 * These steps share the five renderer groups, and empty entries in them are skipped.
 */
#include "scene/GhostEntityAnimator.h"

#include <array>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/GhostEntity.h"

namespace wispdeck {

namespace {

// The cut-off a shown ghost settles near, before the visibility term: the skin is mostly cut away, the
// detection parts mostly kept. A copy uses the skin's for every group.
constexpr float kSkinBase = 0.88f;
constexpr float kPartBase = 0.5f;
constexpr float kDriftPerSecond = 0.05f;
constexpr float kCutoffRate = 0.2f;
constexpr glm::vec3 kViewOffset{0, 0.5f, 0};

using Group = std::vector<kiln::Ref<kiln::MeshRenderer>>;

}  // namespace

// Without a ghostScript the model counts as live. The flag must be set before Start runs: set
// later, the live materials stay, StillLook is not called and Update stops animating.
bool GhostEntityAnimator::IsCopy() const {
    return ghostScript && ghostScript->staticPhotoOnly;
}

// Prefers the ghost's own hub to a search by name. Only a found hub is kept, so while there is
// none the search runs again on each call.
Controller* GhostEntityAnimator::Hub() {
    if (!hub_ && ghostScript && ghostScript->controlScript) {
        hub_ = ghostScript->controlScript;
    }
    if (!hub_) {
        if (kiln::GameObject* object = engine().Find("Controller")) {
            hub_ = object->GetComponent<Controller>();
        }
    }
    return hub_.get();
}

void GhostEntityAnimator::SetMaterials() {
    const bool copy = IsCopy();
    const std::array<std::pair<Group*, kiln::Ref<kiln::Material>>, 5> groups = {{
        {&skinRends, copy ? staticSkinMat : skinMat},
        {&headRends, copy ? staticHeadMat : headMat},
        {&bodyRends, copy ? staticBodyMat : bodyMat},
        {&handRends, copy ? staticHandMat : handMat},
        {&footRends, copy ? staticFootMat : footMat},
    }};
    for (const auto& [group, material] : groups) {
        for (const kiln::Ref<kiln::MeshRenderer>& renderer : *group) {
            if (renderer) {
                renderer->SetSharedMaterial(material);
            }
        }
    }
}

void GhostEntityAnimator::Start() {
    // Materials go in first, because StillLook writes its values into whatever material each
    // renderer holds at that moment.
    SetMaterials();
    if (IsCopy()) {
        StillLook();
    }
}

void GhostEntityAnimator::StillLook() {
    kiln::Random& random = engine().random();
    vanish = false;
    visibility = random.Range(0.5f, 1.0f);
    currentScale = random.Range(1.995f, 2.005f);
    currentCutoffOffset = random.Range(-0.01f, 0.01f);
    const float t = engine().time().time();
    // Visibility of 0.5 to 1 takes off 0.02 to 0.04 and the offset shifts the result by up to
    // 0.01, so a copy lands between 0.83 and 0.87.
    const float cutoff = currentCutoffOffset + kSkinBase - 0.04f * visibility;
    for (Group* group : {&skinRends, &headRends, &bodyRends, &handRends, &footRends}) {
        for (const kiln::Ref<kiln::MeshRenderer>& renderer : *group) {
            if (!renderer) {
                continue;
            }
            if (kiln::Ref<kiln::Material> material = renderer->material()) {
                material->SetMainTextureOffset({kDriftPerSecond * t, kDriftPerSecond * t});
                material->SetMainTextureScale({currentScale, currentScale});
                material->SetFloat(kiln::Material::kCutoff, cutoff);
            }
        }
    }
    // Only the capture cameras draw the copy's skin; its detection parts stay where the detection camera
    // looks.
    const int photoOnly = engine().layers().NameToLayer("PhotoOnly");
    for (const kiln::Ref<kiln::MeshRenderer>& renderer : skinRends) {
        if (renderer) {
            renderer->gameObject().SetLayer(photoOnly);
        }
    }
}

void GhostEntityAnimator::Update() {
    if (!IsCopy()) {
        const float frameTime = engine().time().deltaTime();
        // The cap itself sinks by 0.1 in 100 seconds, so the longer a ghost lives, the less
        // visible it can become.
        if (visibility > maxVisibility) {
            visibility = maxVisibility;
        }
        maxVisibility -= 0.001f * frameTime;
        Jitter(frameTime);
        UpdateMaterials(false);
    }
    ShowFor();
}

void GhostEntityAnimator::Jitter(float frameTime) {
    kiln::Random& random = engine().random();
    timeTillCutoffOffsetChange -= frameTime;
    timeTillScaleChange -= frameTime;
    // An expired timer is reset, not added to, so a long frame still gives one new draw.
    if (timeTillCutoffOffsetChange <= 0) {
        timeTillCutoffOffsetChange = 0.075f;
        currentCutoffOffset = random.Range(-0.01f, 0.01f);
    }
    if (timeTillScaleChange <= 0) {
        timeTillScaleChange = 0.1f;
        currentScale = random.Range(1.995f, 2.005f);
    }
}

void GhostEntityAnimator::UpdateMaterials(bool instant) {
    const float t = engine().time().time();
    // Normally 0.2 per second, so going from 0.84 to 1 takes 0.8 seconds. An instant call adds a
    // whole 1, enough to cross the range from 0 to 1 in one step.
    const float maxStep = (instant ? 1.0f : 0.0f) + kCutoffRate * engine().time().deltaTime();
    const std::array<std::pair<const Group*, float>, 5> groups = {{
        {&skinRends, kSkinBase},
        {&headRends, kPartBase},
        {&bodyRends, kPartBase},
        {&handRends, kPartBase},
        {&footRends, kPartBase},
    }};
    for (const auto& [group, base] : groups) {
        // Vanishing aims at 1 for every group and ignores offset and visibility. Otherwise, with
        // offset 0 and visibility 1, the skin heads for 0.88 - 0.04 = 0.84 and the parts for 0.46.
        const float target = vanish ? 1.0f : currentCutoffOffset + base - 0.04f * visibility;
        for (const kiln::Ref<kiln::MeshRenderer>& renderer : *group) {
            if (!renderer) {
                continue;
            }
            kiln::Ref<kiln::Material> material = renderer->material();
            if (!material) {
                continue;
            }
            material->SetMainTextureOffset({kDriftPerSecond * t, kDriftPerSecond * t});
            material->SetMainTextureScale({currentScale, currentScale});
            const float cutoff = material->GetFloat(kiln::Material::kCutoff);
            material->SetFloat(kiln::Material::kCutoff, kiln::MoveTowards(cutoff, target, maxStep));
        }
    }
}

void GhostEntityAnimator::ShowFor() {
    Controller* hub = Hub();
    if (hub == nullptr) {
        return;
    }
    bool player = false;
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            player = hub->IsObjectInView(camera->gameObject(), gameObject(), kViewOffset, true, 1);
        }
    }
    bool tripod = false;
    for (const kiln::Ref<Equipment>& item : hub->placedCameras) {
        if (item && item->liveCamera &&
            hub->IsObjectInView(item->gameObject(), gameObject(), kViewOffset, false, 1)) {
            tripod = true;
            break;
        }
    }
    // The player's own view wins. Seen by a placed live camera alone, the ghost is drawn only
    // while playerViewingToolDesk is set; seen by neither, it is hidden.
    const bool shown = tripod && !player ? hub->playerViewingToolDesk : player;
    for (Group* group : {&skinRends, &headRends, &bodyRends, &handRends, &footRends}) {
        for (const kiln::Ref<kiln::MeshRenderer>& renderer : *group) {
            if (renderer && renderer->enabled() != shown) {
                renderer->SetEnabled(shown);
            }
        }
    }
}

}  // namespace wispdeck
