#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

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

}  // namespace wispdeck
