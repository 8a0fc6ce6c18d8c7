#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"

namespace wispdeck {

// Switching optional parts on and off through their references: a part that is absent or already gone is
// left alone, as every optional part of a template may be.
inline void SetActive(const kiln::Ref<kiln::GameObject>& object, bool active) {
    if (kiln::GameObject* live = object.get()) {
        live->SetActive(active);
    }
}

// The object a component sits on.
template <class T>
void SetObjectActive(const kiln::Ref<T>& component, bool active) {
    if (T* live = component.get()) {
        live->gameObject().SetActive(active);
    }
}

// Every renderer of a list that still exists drawn or not.
inline void SetDrawn(const std::vector<kiln::Ref<kiln::Drawable>>& renderers, bool drawn) {
    for (const kiln::Ref<kiln::Drawable>& part : renderers) {
        if (kiln::Drawable* drawable = part.get()) {
            drawable->SetEnabled(drawn);
        }
    }
}

}  // namespace wispdeck
