#include "scene/Tripod.h"

#include "engine/render/Drawable.h"

namespace wispdeck {

void Tripod::Update() {}

void Tripod::SetRenderers(bool visible) {
    for (const kiln::Ref<kiln::Drawable>& part : renderers) {
        if (kiln::Drawable* drawable = part.get()) {
            drawable->SetEnabled(visible);
        }
    }
}

}  // namespace wispdeck
