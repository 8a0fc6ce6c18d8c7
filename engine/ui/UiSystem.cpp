/*
 * Drives the interface through a frame: touches go to the event system, the late step lays out the
 * canvases, and drawing rebuilds the tree and paints its overlay layers. One list of registered
 * canvases feeds both the draw tree and a separate hit tree. Drawing goes either to the screen
 * buffer set here or through the renderer's overlay, and a camera hook passes world-space drawing
 * on. Large graphics are first cut down to the pixels that opaque graphics painted later do not
 * hide.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RasterFace.h"
#include "engine/ui/UiPaint.h"

namespace kiln::ui {

namespace {

// Pixels whose centres lie inside a surface rectangle.
RectInt PixelsInside(const Rect& clip) {
    // A centre on the left edge counts and one on the right edge does not, so touching rectangles
    // never share a pixel. From 10.2 to 13.7 gives 10 and 14: pixels 10 to 13, width 4.
    const int x0 = static_cast<int>(std::ceil(clip.x - 0.5f));
    const int y0 = static_cast<int>(std::ceil(clip.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(clip.xMax() - 0.5f));
    const int y1 = static_cast<int>(std::ceil(clip.yMax() - 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The pixels an axis-aligned rectangle covers, by the painter's rule (centres inside).
RectInt CoveredPixels(const UiNode& node) {
    const PaintTransform& t = node.toSurface;
    // A mirrored axis gives a negative size, which PixelsInside turns into an empty rectangle, so
    // such a node hides nothing.
    return PixelsInside({t.origin.x + node.rect.x * t.axisX.x, t.origin.y + node.rect.y * t.axisY.y,
                         node.rect.width * t.axisX.x, node.rect.height * t.axisY.y});
}

// What is left of each rectangle once `cover` is taken away, appended to `out`.
void Subtract(const RectInt& from, const RectInt& cover, std::vector<RectInt>& out) {
    const RectInt both = from.Intersect(cover);
    if (both.empty()) {
        out.push_back(from);
        return;
    }
    // Side strips the full height, then what is above and below the cover: a column of rows cut from a
    // backdrop leaves one piece per gap.
    const RectInt pieces[4] = {
        {from.x, from.y, both.x - from.x, from.height},
        {both.xMax(), from.y, from.xMax() - both.xMax(), from.height},
        {both.x, both.yMax(), both.width, from.yMax() - both.yMax()},
        {both.x, from.y, both.width, both.y - from.y},
    };
    // The pieces never overlap. A 100 by 100 area at the origin with a 50 by 40 cover at (20, 30)
    // leaves strips 20 and 30 wide at the sides, and two 50 by 30 pieces above and below.
    for (const RectInt& piece : pieces) {
        if (!piece.empty()) {
            out.push_back(piece);
        }
    }
}

// Graphics this large look for opaque graphics drawn over them and skip the pixels those hide.
constexpr int kOcclusionArea = 128 * 128;
// More pieces than this and the rest is drawn, hidden or not: cutting finer costs more than it saves.
constexpr std::size_t kMaxPieces = 64;

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      events_(std::make_unique<EventSystem>(engine, *this)),
      world_(std::make_unique<WorldCanvases>(engine, *this)) {
    HookRenderer();
    // Canvases made before the interface was installed join now.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            AddCanvas(*canvas);
        }
    }
}

UiSystem::~UiSystem() = default;

void UiSystem::HookRenderer() {
    // Called again from the input, late and render steps, so a renderer registered after
    // construction is still picked up, and this test keeps the listeners from being added twice.
    if (overlay_.connected()) {
        return;
    }
    Renderer* renderer = engine_.FindService<Renderer>();
    if (renderer == nullptr) {
        return;
    }
    // The connections are ours: the renderer holds these listeners no longer than we live.
    overlay_ = renderer->AddOverlay([this](kiln::PixelBuffer& screen) {
        // Render draws only when `screen_` is set and this listener only when it is not, so the
        // two never paint the same frame twice.
        if (screen_ == nullptr) {
            Draw(screen);
        }
    });
    cameraHook_ = renderer->AddCameraHook(
        [this](Camera& camera, const RasterTarget& target) { world_->DrawInto(camera, target); });
}

FontLibrary& UiSystem::fonts() {
    if (Renderer* renderer = engine_.FindService<Renderer>()) {
        return renderer->fonts();
    }
    if (!fonts_) {
        fonts_ = std::make_unique<FontLibrary>(engine_.log());
    }
    return *fonts_;
}

const Font* UiSystem::defaultFont() {
    if (!defaultFont_ && !defaultFontTried_) {
        // Set before the lookup, so a missing font is searched for once and later calls just
        // return null. SetDefaultFont sets it too, which lets a null font stay null.
        defaultFontTried_ = true;
        FontLibrary& library = fonts();
        if (kiln::FontFace* regular = library.Get(FontStyle::Normal)) {
            kiln::FontFace* bold = library.Get(FontStyle::Bold);
            defaultFont_ =
                engine_.CreateAsset<Font>(std::make_shared<RasterFace>(*regular),
                                          bold != nullptr ? std::make_shared<RasterFace>(*bold) : nullptr);
            defaultFont_->SetName("DejaVu Sans");
        }
    }
    return defaultFont_.get();
}

void UiSystem::SetDefaultFont(Ref<Font> font) {
    defaultFont_ = std::move(font);
    defaultFontTried_ = true;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // The constructor's scan may meet a canvas that is also added elsewhere; a second entry is
    // ignored. The list holds plain pointers, so a canvas must be removed before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::BuildTree(UiTree& tree) {
    tree.Build(canvases_, engine_.screen());
}

const UiTree& UiSystem::BuildHitTree() {
    // A tree of its own, so hit testing leaves the draw tree's nodes alone. The next call
    // overwrites the tree returned.
    BuildTree(hitTree_);
    return hitTree_;
}

void UiSystem::RouteInput() {
    HookRenderer();
    const TouchInput* touches = engine_.FindService<TouchInput>();
    static const std::vector<Touch> none;
    // Routing runs even without a touch service, with an empty list.
    events_->Route(touches != nullptr ? touches->touches() : none);
}

void UiSystem::Layout() {
    drawTree_.Build(canvases_, engine_.screen(), true, defaultFont());
}

void UiSystem::LateFrame() {
    HookRenderer();
    Layout();
}

void UiSystem::Render() {
    HookRenderer();
    if (screen_ != nullptr) {
        Draw(*screen_);
    }
}

void UiSystem::Draw(kiln::PixelBuffer& target) {
    if (target.empty()) {
        return;
    }
    drawTree_.Build(canvases_, engine_.screen());
    Painter2D painter(target);
    paintCache_.NextFrame();
    painter.SetCache(&paintCache_);
    UiPaint paint{painter, atlas_, defaultFont()};
    const RectInt whole{0, 0, target.width(), target.height()};

    drawOrder_.clear();
    for (const UiLayer* layer : drawTree_.overlayLayers()) {
        for (const UiNode& node : layer->nodes) {
            if (node.alpha > 0) {
                // These pointers refer to nodes inside `drawTree_`, so the tree must not be
                // rebuilt until the painting below is done.
                drawOrder_.push_back(&node);
            }
        }
    }
    // What each graphic hides of those drawn before it.
    opacity_.Forget();
    covers_.assign(drawOrder_.size(), RectInt{});
    for (std::size_t i = 0; i < drawOrder_.size(); ++i) {
        const UiNode& node = *drawOrder_[i];
        if (node.graphic->CoversOpaquely(node, opacity_)) {
            // A node hides nothing outside its own clip, so the cover is cut to it; otherwise
            // graphics beneath would lose pixels that nobody paints.
            covers_[i] = CoveredPixels(node).Intersect(node.clipped ? PixelsInside(node.clip) : whole);
        }
    }
    for (std::size_t i = 0; i < drawOrder_.size(); ++i) {
        const UiNode& node = *drawOrder_[i];
        const RectInt clip = node.clipped ? PixelsInside(node.clip).Intersect(whole) : whole;
        painter.SetClip(clip);
        const RectInt bounds = painter.Bounds(node.toSurface, node.rect);
        if (bounds.empty()) {
            continue;
        }
        if (bounds.width * bounds.height < kOcclusionArea) {
            node.graphic->Paint(paint, node, node.toSurface);
            continue;
        }
        visible_.assign(1, bounds);
        // Only later nodes can hide this one, so the search starts at i + 1. Stopping early at too
        // many pieces is harmless: the covers not yet subtracted are painted afterwards and hide
        // the surplus.
        for (std::size_t j = i + 1;
             j < drawOrder_.size() && !visible_.empty() && visible_.size() <= kMaxPieces; ++j) {
            if (covers_[j].empty() || bounds.Intersect(covers_[j]).empty()) {
                continue;
            }
            pieces_.clear();
            for (const RectInt& piece : visible_) {
                Subtract(piece, covers_[j], pieces_);
            }
            visible_.swap(pieces_);
        }
        // The graphic is painted whole once per piece, with the clip limiting what lands. As the
        // pieces do not overlap, a translucent graphic is not blended twice; a fully hidden one
        // has no pieces and is skipped.
        for (const RectInt& piece : visible_) {
            painter.SetClip(piece);
            node.graphic->Paint(paint, node, node.toSurface);
        }
    }
}

bool UiSystem::ScreenRectOf(const RectTransform& rect, Rect& out) {
    const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>(true);
    if (canvas == nullptr) {
        return false;
    }
    Canvas& root = const_cast<Canvas&>(*canvas).rootCanvas();
    const bool world = root.renderMode() == RenderMode::WorldSpace;
    const Camera* camera = world ? root.eventCamera() : nullptr;
    if (world && camera == nullptr) {
        return false;
    }
    // The fit has to come before the corners are read, because they depend on the canvas's current
    // size. For a canvas not in world space, corner x and y are used directly as screen
    // coordinates.
    if (!world) {
        root.FitToScreen(rect.engine().screen());
    }
    glm::vec2 lo{0, 0};
    glm::vec2 hi{0, 0};
    bool first = true;
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 p = world ? glm::vec2(camera->WorldToScreenPoint(corner)) : glm::vec2(corner);
        // The first corner seeds both limits, so the initial zeros never widen the box. A rotated
        // rectangle yields the upright box around it: corners spanning x 10 to 110 and y 20 to 60
        // give {10, 20, 100, 40}.
        lo = first ? p : glm::min(lo, p);
        hi = first ? p : glm::max(hi, p);
        first = false;
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

}  // namespace kiln::ui
