/*
 * Answers anchor queries by looking the session up on each call and reading its list, so nothing
 * is cached here and a missing session reads as no anchors.
 */
#include "engine/ar/ArAnchorManager.h"

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"

namespace kiln {

ArSession* ArAnchorManager::session() const {
    return engine().FindService<ArSession>();
}

std::vector<ArAnchor*> ArAnchorManager::trackables() const {
    const ArSession* s = session();
    return s != nullptr ? s->anchors() : std::vector<ArAnchor*>{};
}

int ArAnchorManager::trackableCount() const {
    const ArSession* s = session();
    return s != nullptr ? static_cast<int>(s->anchors().size()) : 0;
}

ArAnchor* ArAnchorManager::GetAnchor(std::string_view trackableId) const {
    // Anchors not yet tracked share kNoId, so a search for that id gives the first of them.
    for (ArAnchor* anchor : trackables()) {
        if (anchor->trackableId() == trackableId) {
            return anchor;
        }
    }
    return nullptr;
}

}  // namespace kiln
