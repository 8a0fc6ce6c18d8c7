#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Rect.h"

namespace kiln {

enum class ScreenOrientation { Portrait, LandscapeLeft };

// The screen facts the renderer and the UI read. Turning between portrait and landscape swaps the size
// and the safe area, as a phone does.
class Screen {
public:
    // The largest screen drawn: every texture made at a screen's size fits the renderer's largest one.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64'000'000;

    // Why a screen of this size cannot be drawn; empty when it can.
    static std::string SizeProblem(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    ScreenOrientation orientation() const { return orientation_; }
    Rect safeArea() const { return safeArea_; }
    float renderScale() const { return renderScale_; }
    float dpi() const { return dpi_; }

    // Sets the portrait size; in landscape the sides are swapped. A side below 1 counts as 1; a size with
    // a SizeProblem throws std::invalid_argument and leaves the screen as it was.
    void SetSize(int width, int height);
    void SetSafeArea(Rect area) { safeArea_ = area; }
    void SetOrientation(ScreenOrientation orientation);
    void SetRenderScale(float scale);
    void SetDpi(float dpi) { dpi_ = dpi; }
    // Counts every change of size or orientation, so layout can tell when to redo its work.
    unsigned changeCount() const { return changes_; }

private:
    int width_ = 540;
    int height_ = 1200;
    Rect safeArea_{0, 0, 540, 1200};
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    float renderScale_ = 1;
    float dpi_ = 160;
    unsigned changes_ = 0;
};

}  // namespace kiln
