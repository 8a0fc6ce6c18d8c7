#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace kiln {
class Drawable;
namespace ui {
class Text;
}
}  // namespace kiln

namespace wispdeck {

class SaveManager;

// The outline that shows where the desk would stand. Its sizing, validity test and colours come with the
// desk placement; until then no spot is valid.
class ToolDeskCursor : public kiln::Component {
public:
    kiln::Ref<SaveManager> saveManager;
    kiln::Color allowedColor;
    kiln::Color disallowedColor;
    kiln::Color allowedColorPlane;
    kiln::Color disallowedColorPlane;
    kiln::Ref<kiln::Drawable> myRender1;
    kiln::Ref<kiln::Drawable> myRender2;
    kiln::Ref<kiln::Drawable> plane;
    kiln::Ref<kiln::Drawable> TL;
    kiln::Ref<kiln::Drawable> T;
    kiln::Ref<kiln::Drawable> TR;
    kiln::Ref<kiln::Drawable> BL;
    kiln::Ref<kiln::Drawable> B;
    kiln::Ref<kiln::Drawable> BR;
    kiln::Ref<kiln::Drawable> L;
    kiln::Ref<kiln::Drawable> R;
    glm::vec2 padding{0, 0};
    bool planeDepthIsScaleY = false;
    std::array<kiln::Ref<kiln::Drawable>, 8> borders;  // TL, T, TR, L, R, BL, B, BR
    std::array<glm::vec3, 8> baseBorderPos{};
    glm::vec2 baseHalf{0, 0};
    glm::vec3 basePlaneScale{0};
    std::optional<std::string> appliedDeskId;  // none until a skin's size is applied
    float planeMeshSize = 10;
    bool valid = false;
    kiln::Ref<kiln::ui::Text> trackingInfo;
};

}  // namespace wispdeck
