/*
 * Swaps an object's AR anchors for one new anchor, with Replace clearing the old ones through
 * Remove first.
 */
#include "scene/RoomAnchor.h"

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace wispdeck::RoomAnchor {

void Replace(kiln::GameObject& object) {
    Remove(object);
    if (object.engine().FindService<kiln::ArSession>() == nullptr) {
        return;
    }
    // Destroyed anchors may still be listed here, so only one not marked for destruction stops a
    // new one from being added.
    for (const kiln::ArAnchor* anchor : object.GetComponents<kiln::ArAnchor>()) {
        if (!anchor->markedForDestroy()) {
            return;
        }
    }
    object.AddComponent<kiln::ArAnchor>();
}

void Remove(kiln::GameObject& object) {
    for (kiln::ArAnchor* anchor : object.GetComponents<kiln::ArAnchor>()) {
        object.engine().Destroy(*anchor);
    }
}

}  // namespace wispdeck::RoomAnchor
