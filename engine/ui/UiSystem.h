#pragma once

#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/math/Rect.h"
#include "engine/render/PaintCache.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteOpacity.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/WorldCanvases.h"

namespace kiln {
class Engine;
class FontLibrary;
class RectTransform;
}  // namespace kiln

namespace kiln::ui {

class Canvas;

// The interface's service: routes touches at the UI stage (RouteInput), lays out at the end of the update
// stage (LateFrame: layout groups, fitters, best fit) and draws the screen-space canvases at the render
// stage, after the cameras, onto the renderer's screen image (as the renderer's overlay, so the order the
// two are installed in does not matter). Without a renderer it draws into the target it is given. Its
// overlay and camera hook go with it.
class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);
    ServiceOrder order() const override { return ServiceOrder::Interface; }
    ~UiSystem() override;

    EventSystem& eventSystem() { return *events_; }
    GlyphAtlas& glyphAtlas() { return atlas_; }
    // Resampled sprites kept from one Draw to the next.
    const PaintCache& paintCache() const { return paintCache_; }

    // Where Render draws instead of the renderer's screen; null goes back to the renderer.
    void SetScreenTarget(kiln::PixelBuffer* target) { screen_ = target; }
    kiln::PixelBuffer* screenTarget() const { return screen_; }

    // The font of texts that have none of their own: DejaVu Sans (with its bold face), loaded on first
    // use, unless another is set. Null, logged once, when the font files are missing.
    const Font* defaultFont();
    void SetDefaultFont(Ref<Font> font);

    void RouteInput() override;
    void LateFrame() override;
    void Render() override;

    // The layout pass on its own, for code that needs this frame's rectangles before LateFrame.
    void Layout();
    // Draws every screen-space canvas into the image, bottom canvas first.
    void Draw(kiln::PixelBuffer& target);

    // A fresh walk of the canvases for hit-testing; valid until the next call.
    const UiTree& BuildHitTree();
    void BuildTree(UiTree& tree);

    // The rectangle a rect transform covers on the screen, in pixels (the bounding box of its corners),
    // through the event camera for a world-space canvas. False when it is under no canvas.
    static bool ScreenRectOf(const RectTransform& rect, Rect& out);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    // Hands drawing to the renderer as its overlay once there is one.
    void HookRenderer();
    // The fonts the default font is read from: the renderer's when there is one, so a run reads DejaVu once
    // for its 3D text and its UI alike; else the UI's own.
    FontLibrary& fonts();

    Engine& engine_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<WorldCanvases> world_;
    GlyphAtlas atlas_;
    Ref<Font> defaultFont_;
    bool defaultFontTried_ = false;
    // Made only when there is no renderer.
    std::unique_ptr<FontLibrary> fonts_;
    Connection overlay_;
    Connection cameraHook_;
    kiln::PixelBuffer* screen_ = nullptr;
    std::vector<Canvas*> canvases_;
    UiTree hitTree_;
    UiTree drawTree_;
    // Scratch of Draw.
    std::vector<const UiNode*> drawOrder_;
    std::vector<RectInt> covers_;
    std::vector<RectInt> visible_;
    std::vector<RectInt> pieces_;
    SpriteOpacity opacity_;
    PaintCache paintCache_;
};

}  // namespace kiln::ui
