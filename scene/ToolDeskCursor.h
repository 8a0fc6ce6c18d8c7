#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace kiln {
class Drawable;
class Asset;
namespace ui {
class Text;
}
}  // namespace kiln

namespace wispdeck {

class SaveManager;

// The outline that shows where the desk would stand: sized to the chosen skin's footprint, coloured by
// whether the spot under it is acceptable. Its sizing, test and colours run only while it is shown; the hub
// places and hides it.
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

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The half extents (x, z) of a skin's footprint from the catalogue; none when it gives none.
    std::optional<glm::vec2> GetDeskSpaceSize(const std::string& deskId);
    // Moves the outline and stretches the plane to the skin's footprint.
    void ApplyDeskSize(const std::string& deskId);
    // Whether the spot is acceptable now, shown on the label.
    void ValidPlacement();

    // Meshes and materials made for this cursor alone, released with it.
    void Own(kiln::Ref<kiln::Asset> asset);

private:
    void Paint(kiln::Drawable* renderer, kiln::Color color);
    void Report(bool ok, const std::string& text);
    bool FloorIsFlat();

    std::vector<kiln::Ref<kiln::Asset>> owned_;
};

}  // namespace wispdeck
