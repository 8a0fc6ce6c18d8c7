/*
 * Paints world-space canvases into images once a frame and projects those images into the cameras.
 * DrawInto is the entry: its first call in a frame runs Paint, which rebuilds the tree and fills
 * pictures_, and later calls reuse the result. Layers under one root share a picture and are
 * painted over one another in sorted order. Only the first used_ entries of the pictures_ pool
 * belong to the current frame.
 */
#include "engine/ui/WorldCanvases.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Painter3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPaint.h"
#include "engine/ui/UiSystem.h"

namespace kiln::ui {

WorldCanvases::WorldCanvases(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

// Finds this frame's picture for the root or claims the next pooled slot, whose image may be left
// from another canvas. The reference holds only until the next call, since emplace_back can move
// the elements.
WorldCanvases::Picture& WorldCanvases::PictureFor(Canvas& root) {
    for (std::size_t i = 0; i < used_; ++i) {
        if (pictures_[i].canvas == &root) {
            return pictures_[i];
        }
    }
    if (used_ == pictures_.size()) {
        pictures_.emplace_back();
    }
    Picture& picture = pictures_[used_++];
    picture.canvas = &root;
    return picture;
}

void WorldCanvases::Paint() {
    ui_.BuildTree(tree_);
    used_ = 0;
    for (const UiLayer* layer : tree_.worldLayers()) {
        Canvas& root = layer->canvas->rootCanvas();
        const RectTransform* rect = root.rectTransform();
        if (rect == nullptr) {
            continue;
        }
        // Must be worked out before PictureFor adds the root to the searched range. Only a root's
        // first layer clears the image; clearing again would wipe the layers already painted.
        const bool fresh =
            std::none_of(pictures_.begin(), pictures_.begin() + static_cast<std::ptrdiff_t>(used_),
                         [&](const Picture& p) { return p.canvas == &root; });
        Picture& picture = PictureFor(root);
        const Rect area = rect->rect();
        const float scale = root.pixelsPerUnit();
        // 4 units at 100 pixels per unit give 400 pixels; 30 units would give 3000 and are held to
        // 2048, with the content squeezed to fit.
        const int width = std::clamp(static_cast<int>(std::lround(area.width * scale)), 0, kMaxSide);
        const int height = std::clamp(static_cast<int>(std::lround(area.height * scale)), 0, kMaxSide);
        if (fresh) {
            picture.corners = rect->GetWorldCorners();
            if (picture.image.width() != width || picture.image.height() != height) {
                picture.image.Resize(width, height, 0);
            } else {
                picture.image.Fill(0);
            }
        }
        // Also keeps a zero-sized area away from the divisions below.
        if (picture.image.empty()) {
            continue;
        }
        // Surface (the root's own space) to picture pixels.
        const PaintTransform toPicture{{static_cast<float>(width) / area.width, 0},
                                       {0, static_cast<float>(height) / area.height},
                                       {-area.x * static_cast<float>(width) / area.width,
                                        -area.y * static_cast<float>(height) / area.height}};
        Painter2D painter(picture.image);
        UiPaint paint{painter, ui_.glyphAtlas(), ui_.defaultFont()};
        for (const UiNode& node : layer->nodes) {
            if (node.alpha <= 0) {
                continue;
            }
            // The nodes share one painter, so the previous node's clip must go first.
            painter.ResetClip();
            if (node.clipped) {
                const Rect c = node.clip;
                const glm::vec2 lo = toPicture.Apply(c.min());
                const glm::vec2 hi = toPicture.Apply(c.max());
                // A pixel is kept when its centre lies inside the clip: a left edge at 2.5 starts
                // at pixel 2, one at 2.6 at pixel 3.
                const int x0 = static_cast<int>(std::ceil(lo.x - 0.5f));
                const int y0 = static_cast<int>(std::ceil(lo.y - 0.5f));
                painter.SetClip({x0, y0, static_cast<int>(std::ceil(hi.x - 0.5f)) - x0,
                                 static_cast<int>(std::ceil(hi.y - 0.5f)) - y0});
            }
            node.graphic->Paint(paint, node, toPicture.Then(node.toSurface));
        }
    }
}

void WorldCanvases::DrawInto(Camera& camera, const RasterTarget& target) {
    if (paintedFrame_ != engine_.time().frameCount()) {
        paintedFrame_ = engine_.time().frameCount();
        Paint();
    }
    if (used_ == 0) {
        return;
    }
    const glm::mat4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (std::size_t i = 0; i < used_; ++i) {
        const Picture& picture = pictures_[i];
        const int layer = picture.canvas->gameObject().layer();
        // The range check comes first because shifting by a negative count or by the full width is
        // undefined.
        if (layer < 0 || layer >= 32 || ((camera.cullingMask() >> layer) & 1u) == 0) {
            continue;
        }
        Painter3D::DrawPicture(target, worldToClip, picture.corners, picture.image);
    }
}

}  // namespace kiln::ui
