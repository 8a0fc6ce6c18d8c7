#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Animator;
class Material;
class MeshRenderer;
}  // namespace kiln

namespace wispdeck {

class Controller;
class GhostEntity;

// The look of one ghost model: its materials, the dissolve through their alpha cut-off, the shimmer of
// their texture, and which renderers are drawn for whom. A photo-only copy takes one still, partly
// dissolved look at its start and keeps it.
class GhostEntityAnimator : public kiln::Component {
public:
    std::vector<kiln::Ref<kiln::MeshRenderer>> skinRends;
    std::vector<kiln::Ref<kiln::MeshRenderer>> headRends;
    std::vector<kiln::Ref<kiln::MeshRenderer>> bodyRends;
    std::vector<kiln::Ref<kiln::MeshRenderer>> handRends;
    std::vector<kiln::Ref<kiln::MeshRenderer>> footRends;
    kiln::Ref<kiln::Material> skinMat;
    kiln::Ref<kiln::Material> staticSkinMat;
    kiln::Ref<kiln::Material> headMat;
    kiln::Ref<kiln::Material> staticHeadMat;
    kiln::Ref<kiln::Material> bodyMat;
    kiln::Ref<kiln::Material> staticBodyMat;
    kiln::Ref<kiln::Material> handMat;
    kiln::Ref<kiln::Material> staticHandMat;
    kiln::Ref<kiln::Material> footMat;
    kiln::Ref<kiln::Material> staticFootMat;
    float timeTillCutoffOffsetChange = 0.075f;
    float currentCutoffOffset = 0.8f;
    float timeTillScaleChange = 0.1f;
    float currentScale = 2;
    float visibility = 0;
    float maxVisibility = 1;
    bool vanish = false;
    kiln::Ref<kiln::Animator> myAnimator;
    kiln::Ref<GhostEntity> ghostScript;
    bool tall = false;

    void Start() override;
    void Update() override;

    // Every renderer of each group gets its group's material: the still one on a copy, else the live one.
    void SetMaterials();
    // One step of the dissolve and the texture's drift on every renderer; `instant` lands at once.
    void UpdateMaterials(bool instant);

private:
    bool IsCopy() const;
    Controller* Hub();
    void StillLook();
    void Jitter(float frameTime);
    void ShowFor();

    kiln::Ref<Controller> hub_;
};

}  // namespace wispdeck
