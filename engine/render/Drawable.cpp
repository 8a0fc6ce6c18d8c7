/*
 * Registers the component on enable and unregisters it through the same stored pointer; without a
 * renderer both do nothing.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace kiln {

void Drawable::OnEnable() {
    renderer_ = engine().FindService<Renderer>();
    if (renderer_ != nullptr) {
        renderer_->Register(*this);
    }
}

void Drawable::OnDisable() {
    if (renderer_ != nullptr) {
        renderer_->Unregister(*this);
    }
}

}  // namespace kiln
