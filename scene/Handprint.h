#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace kiln

namespace wispdeck {

class Controller;

// A print on a surface, visible only under the UV light (or in the tutorial's handprint step). While a
// UV light is inside it, the print counts itself with the hub, which reveals a handprint while any does.
class Handprint : public kiln::Component {
public:
    kiln::Ref<kiln::MeshRenderer> myRender;  // its material colour's alpha is the print's visibility
    kiln::Ref<kiln::GameObject> detection;

    // Below this alpha the print counts as not drawn and its detection marker is off.
    static constexpr float kDrawnAlpha = 0.02f;
    // Alpha per second toward full under a UV light or in the tutorial's step, and back to nothing.
    static constexpr float kRevealRate = 10;
    static constexpr float kFadeRate = 5;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(kiln::Collider& other) override;
    void OnTriggerStay(kiln::Collider& other) override;
    void OnTriggerExit(kiln::Collider& other) override;

    // The print's alpha now; 0 without a renderer.
    float alpha();
    // Whether a UV light is inside the print.
    bool lit() const { return !uvInside_.empty(); }

private:
    static bool IsUvLight(const kiln::Collider& other);
    void SetAlpha(float alpha);
    void MoveAlpha(float target, float maxDelta);
    // Tells the hub when the print turns lit or dark.
    void Count(bool wasLit);
    void Forget();

    kiln::Ref<Controller> hub_;
    std::vector<kiln::Ref<kiln::Collider>> uvInside_;
};

}  // namespace wispdeck
