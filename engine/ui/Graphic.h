#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/UiBehaviour.h"

namespace kiln {
class RectTransform;
}

namespace kiln::ui {

class Font;
class SpriteOpacity;
struct UiNode;
struct UiPaint;

// Something a canvas draws and a touch can land on: an image, a raw image or a text. It is drawn when it
// is enabled and its object is active under a canvas, and it takes touches while its raycast target is on.
class Graphic : public UiBehaviour {
public:
    unsigned uiRoles() const override { return kGraphic; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A second colour multiplied in as drawn; a button's colour transition fades it, leaving color() to
    // the game.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // Null when the object has a plain transform.
    RectTransform* rectTransform() const;

    // The layout pass, with the rectangle this frame gives the graphic (texts fit themselves to it).
    virtual void LayoutPass(const Rect& /*rect*/, const Font* /*defaultFont*/) {}
    // Draws through `toPixels`, which maps the graphic's own space onto the target.
    virtual void Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) = 0;
    // Whether a point in the graphic's own space takes a touch.
    virtual bool HitTest(glm::vec2 local, const Rect& rect) const { return rect.Contains(local); }
    // Whether drawing it leaves every pixel of its rectangle opaque, so what lies under it need not be
    // drawn. False unless sure.
    virtual bool CoversOpaquely(const UiNode& /*node*/, SpriteOpacity& /*opacity*/) const { return false; }

protected:
    // Colour, tint and the canvas groups' alpha together.
    Color DrawColor(const UiNode& node) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace kiln::ui
