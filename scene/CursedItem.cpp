/*
 * Looks up the renderer once in Awake; Update then polls `collected` and switches the renderer
 * off.
 */
#include "scene/CursedItem.h"

#include "engine/core/GameObject.h"

namespace wispdeck {

void CursedItem::Awake() {
    myRenderer = gameObject().GetComponentInChildren<kiln::MeshRenderer>();
}

void CursedItem::Update() {
    if (collected && myRenderer) {
        myRenderer->SetEnabled(false);
    }
}

}  // namespace wispdeck
