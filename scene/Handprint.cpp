/*
 * Fades a handprint in and out and tells the hub whether a UV light is on it. Outside the tutorial
 * step Update pulls the alpha down on each frame, and contact with a UV light pushes it up.
 * Separately, the enter and exit handlers keep uvInside_, and Count passes on only the changes
 * between dark and lit. Code that edits uvInside_ must read lit() first and call Count afterwards.
 */
#include "scene/Handprint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"

namespace wispdeck {

void Handprint::Start() {
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        if (auto* script = hub->GetComponent<Controller>()) {
            hub_ = *script;
        }
    }
}

float Handprint::alpha() {
    if (!myRender) {
        return 0;
    }
    kiln::Ref<kiln::Material> material = myRender->material();
    return material ? material->color().a : 0.0f;
}

void Handprint::SetAlpha(float value) {
    if (!myRender) {
        return;
    }
    if (kiln::Ref<kiln::Material> material = myRender->material()) {
        kiln::Color color = material->color();
        color.a = value;
        material->SetColor(color);
    }
}

void Handprint::MoveAlpha(float target, float maxDelta) {
    SetAlpha(kiln::MoveTowards(alpha(), target, maxDelta));
}

void Handprint::Update() {
    const bool handprintStep = Tutorial::inTutorial && Tutorial::CurrentAction() == "evidencehandprint";
    const float frameTime = engine().time().deltaTime();
    if (handprintStep) {
        MoveAlpha(1, kRevealRate * frameTime);
    } else {
        MoveAlpha(0, kFadeRate * frameTime);
    }
    if (detection) {
        detection->SetActive(alpha() > kDrawnAlpha);
    }
}

bool Handprint::IsUvLight(const kiln::Collider& other) {
    if (!other.gameObject().CompareTag("Equipment")) {
        return false;
    }
    // The tag is read from the collider's own object, while the Equipment may sit on a parent.
    const auto* item = other.gameObject().GetComponentInParent<Equipment>();
    return item != nullptr && item->uv;
}

void Handprint::OnTriggerStay(kiln::Collider& other) {
    if (IsUvLight(other)) {
        // Has to outpace Update's fade of 5 per second, which goes on under the light too.
        MoveAlpha(1, kRevealRate * engine().time().deltaTime());
    }
}

void Handprint::OnTriggerEnter(kiln::Collider& other) {
    if (!IsUvLight(other) || !isActiveAndEnabled()) {
        return;
    }
    const kiln::Ref<kiln::Collider> beam(other);
    // A beam is listed once, however often it enters.
    if (std::find(uvInside_.begin(), uvInside_.end(), beam) != uvInside_.end()) {
        return;
    }
    const bool wasLit = lit();
    uvInside_.push_back(beam);
    Count(wasLit);
}

// There is no UV test here, so a light that stopped being UV while inside is still removed.
void Handprint::OnTriggerExit(kiln::Collider& other) {
    const bool wasLit = lit();
    const kiln::Ref<kiln::Collider> beam(other);
    // A beam destroyed inside leaves as a stand-in, and its own handle reads null by then.
    std::erase_if(uvInside_,
                  [&](const kiln::Ref<kiln::Collider>& inside) { return !inside || inside == beam; });
    Count(wasLit);
}

void Handprint::Count(bool wasLit) {
    if (!hub_ || wasLit == lit()) {
        return;
    }
    // With two beams on one print, the first adds 1, the second changes nothing, and the last to
    // leave takes 1 off.
    hub_->litHandprints += lit() ? 1 : -1;
    hub_->revealingHandprint = hub_->litHandprints > 0;
}

void Handprint::Forget() {
    const bool wasLit = lit();
    uvInside_.clear();
    Count(wasLit);
}

// A print switched off or destroyed hears no more exits, so it stops counting itself now.
void Handprint::OnDisable() {
    Forget();
}

// If OnDisable ran first, the list is already empty and nothing is counted twice.
void Handprint::OnDestroy() {
    Forget();
}

}  // namespace wispdeck
