#pragma once

#include "engine/core/Component.h"

namespace kiln {

class DrawContext;
class Renderer;

// A component that cameras draw: while it is enabled on an active object, every camera whose culling mask
// holds the object's layer asks it for geometry. Subclasses (meshes, sprites, trails, particles, text, and
// world-space UI) hand over meshes with materials in Submit and never touch pixels.
class Drawable : public Component {
public:
    virtual void Submit(DrawContext& context) = 0;
    // Once a render stage, before any camera draws: for state that follows time (trails).
    virtual void PrepareFrame() {}

    void OnEnable() final;
    void OnDisable() final;

protected:
    Renderer* renderer() const { return renderer_; }

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace kiln
