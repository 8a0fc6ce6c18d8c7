#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"

namespace wispdeck {

// What the template builders share: the art made once per Engine, looked up by its path (null when there is
// no content to be had), and a part made a child of what it belongs to.
template <class T>
kiln::Ref<T> SharedArt(kiln::Engine& engine, std::string_view path) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources == nullptr ? nullptr : resources->Load<T>(path);
}

inline kiln::GameObject& ChildPart(kiln::Engine& engine, kiln::GameObject& parent, std::string name,
                                   int layer) {
    kiln::GameObject& child = engine.CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    child.SetLayer(layer);
    return child;
}

}  // namespace wispdeck
