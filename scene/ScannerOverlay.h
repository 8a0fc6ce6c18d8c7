#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Asset;
class RectTransform;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

// The scanning animation over the camera view while the player first looks round: a scrolling grid and a
// sweeping line with two dots fade in for timeToScan seconds, then out. Positions are screen pixels.
class ScannerOverlay : public kiln::Component {
public:
    float timeToScan = 0;
    kiln::Ref<kiln::ui::RawImage> scannerGrid;
    std::vector<kiln::Ref<kiln::ui::Image>> scannerDot;  // the dots share one look
    kiln::Ref<kiln::RectTransform> scanLine;
    kiln::Ref<kiln::RectTransform> scanDot1;
    kiln::Ref<kiln::RectTransform> scanDot2;
    bool goingUp = false;

    static constexpr float kGridAlpha = 0.8f;
    static constexpr float kGridFade = 1;
    static constexpr float kDotFade = 2;
    static constexpr float kRiseSpeed = 500;

    void Update() override;
    void OnDestroy() override;

    // A texture made for this overlay alone, released with it.
    void Own(kiln::Ref<kiln::Asset> asset);

private:
    void Fade(float frameTime);
    void Sweep(float frameTime);

    std::vector<kiln::Ref<kiln::Asset>> owned_;
};

}  // namespace wispdeck
