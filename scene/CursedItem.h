#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace wispdeck {

// A cursed item lying in the room: a tap collects it, and from then on it is no longer drawn. Its collider
// stays, so it still blocks what it blocked.
class CursedItem : public kiln::Component {
public:
    bool collected = false;
    kiln::Ref<kiln::MeshRenderer> myRenderer;

    void Awake() override;
    void Update() override;
};

}  // namespace wispdeck
