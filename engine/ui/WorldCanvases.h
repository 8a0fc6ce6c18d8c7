#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RasterTarget.h"
#include "engine/ui/UiTree.h"

namespace kiln {
class Camera;
class Engine;
}  // namespace kiln

namespace kiln::ui {

class Canvas;
class GlyphAtlas;
class UiSystem;

// Draws the world-space canvases (the desk monitor) in the cameras that see them: once a frame each canvas
// is painted into a picture of its own, `pixelsPerUnit` picture pixels to a canvas unit, and every camera
// whose culling mask holds the canvas's layer then puts that picture in its view, hidden behind nearer
// scene geometry.
class WorldCanvases {
public:
    // Pictures are at most this many pixels on a side.
    static constexpr int kMaxSide = 2048;

    WorldCanvases(Engine& engine, UiSystem& ui);

    // The camera hook: paints the pictures when this frame has not yet, then puts them in this camera.
    void DrawInto(Camera& camera, const RasterTarget& target);

    std::size_t pictureCount() const { return used_; }

private:
    struct Picture {
        Canvas* canvas = nullptr;
        kiln::PixelBuffer image;
        std::array<glm::vec3, 4> corners{};
    };

    void Paint();
    Picture& PictureFor(Canvas& root);

    Engine& engine_;
    UiSystem& ui_;
    UiTree tree_;
    std::vector<Picture> pictures_;
    std::size_t used_ = 0;
    std::int64_t paintedFrame_ = -1;
};

}  // namespace kiln::ui
