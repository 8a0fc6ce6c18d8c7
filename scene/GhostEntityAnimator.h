#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Animator;
class Drawable;
class Material;
}  // namespace kiln

namespace wispdeck {

class GhostEntity;

// The look of one ghost model: materials, dissolve and which renderers are drawn. The look comes with the
// ghost; for now it carries its record.
class GhostEntityAnimator : public kiln::Component {
public:
    std::vector<kiln::Ref<kiln::Drawable>> skinRends;
    std::vector<kiln::Ref<kiln::Drawable>> headRends;
    std::vector<kiln::Ref<kiln::Drawable>> bodyRends;
    std::vector<kiln::Ref<kiln::Drawable>> handRends;
    std::vector<kiln::Ref<kiln::Drawable>> footRends;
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
};

}  // namespace wispdeck
